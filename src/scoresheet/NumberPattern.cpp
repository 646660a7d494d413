#include "scoresheet/NumberPattern.h"

#include "scoresheet/NumberReading.h"

#include <cmath>

namespace ScoreSheet {

namespace {

// Writes a whole number given as its plain digits ("-1234567") in the pattern: zero -> empty text, grouped
// patterns put the locale's group separator between groups of three. The digits and the minus stay ASCII, so
// the leading-number reading can read an ungrouped text back.
QString applyPattern(const QString &plainDigits, Pattern pattern, const QLocale &locale)
{
    const bool negative = plainDigits.startsWith(QLatin1Char('-'));
    QString digits = negative ? plainDigits.mid(1) : plainDigits;
    if (digits.isEmpty() || digits.count(QLatin1Char('0')) == digits.size())
        return {};
    if (pattern != Pattern::Ungrouped) {
        const QString separator = locale.groupSeparator();
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, separator);
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace

QString formatNumber(qint64 value, Pattern pattern, const QLocale &locale)
{
    return applyPattern(QString::number(value), pattern, locale);
}

QString formatText(const QString &text, Pattern pattern, const QLocale &locale)
{
    const std::optional<double> value = readWholeText(text, locale);
    if (!value)
        return text;
    // The patterns show no decimals: a fraction is rounded half away from zero.
    return applyPattern(QString::number(std::round(*value), 'f', 0), pattern, locale);
}

} // namespace ScoreSheet
