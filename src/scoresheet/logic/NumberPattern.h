#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace ScoreSheet {

// A whole number as the sheet shows it in its score lines, its totals and the lead: written as the locale writes
// it, its digits grouped (even in a locale that would leave the group separators out, such as the C locale), its
// digits and minus sign those of the locale; zero is the locale's 0.
QString formatNumber(qint64 value, const QLocale &locale = QLocale());

// A whole number in the locale's digits and minus sign, without group separators: the bag counts and the games
// count of the sheet.
QString plainNumber(qint64 value, const QLocale &locale = QLocale());

} // namespace ScoreSheet
