#include "scoresheet/NumberPattern.h"

namespace ScoreSheet {

// Zero gives the empty text; both patterns put the locale's group separator between groups of three.
QString formatNumber(qint64 value, Pattern /*pattern*/, const QLocale &locale)
{
    if (value == 0)
        return {};
    const QString plainDigits = QString::number(value);
    const bool negative = value < 0;
    QString digits = negative ? plainDigits.mid(1) : plainDigits;
    const QString separator = locale.groupSeparator();
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, separator);
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace ScoreSheet
