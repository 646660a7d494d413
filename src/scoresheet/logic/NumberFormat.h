#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace ScoreSheet {

// A whole number as the sheet shows it in its score lines, its totals and the lead: grouped as the locale groups
// it (even in a locale that would leave the group separators out, such as the C locale), with the locale's group
// separator and minus sign, but in ASCII digits in every locale, as the sheet's bag counts and games count are;
// zero is "0".
QString formatNumber(qint64 value, const QLocale &locale = QLocale());

} // namespace ScoreSheet
