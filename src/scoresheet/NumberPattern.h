#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace ScoreSheet {

// The display patterns of the score sheet.
enum class Pattern {
    Thousands, // "#,###"
    Millions   // "###,###,###"
};

// The value in the pattern, grouped with the locale's group separator where the pattern groups; 0 -> empty text.
QString formatNumber(qint64 value, Pattern pattern, const QLocale &locale = QLocale());

} // namespace ScoreSheet
