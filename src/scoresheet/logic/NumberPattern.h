#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace ScoreSheet {

// The display patterns of the score sheet. Both group the whole number as the locale does; the sheet's score
// lines use the first, its totals and the lead the second.
enum class Pattern {
    Thousands, // "#,###"
    Millions   // "###,###,###"
};

// The value as the locale writes a whole number, its digits grouped (even in a locale that would leave the group
// separators out, such as the C locale), its digits and minus sign those of the locale; 0 -> the empty text.
QString formatNumber(qint64 value, Pattern pattern, const QLocale &locale = QLocale());

} // namespace ScoreSheet
