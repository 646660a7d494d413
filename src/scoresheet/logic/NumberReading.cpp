#include "scoresheet/logic/NumberReading.h"

#include <cmath>

namespace ScoreSheet {

namespace {

constexpr char16_t blanksTypedAsGroup[] = {u' ', u'\u00a0', u'\u202f'};

// A number too small for a double is still a number, of zero: QLocale refuses it. So a text that QLocale refuses
// is read again without its (negative) exponent; when the rest reads and the exponent takes it below the smallest
// double, the text is zero of its sign. Anything else stays refused.
std::optional<double> readUnderflow(const QString &number, const QLocale &locale)
{
    const qsizetype marker = number.lastIndexOf(QLatin1Char('e'), -1, Qt::CaseInsensitive);
    if (marker <= 0)
        return std::nullopt;
    QString exponent = number.mid(marker + 1);
    for (const QString &minus : {locale.negativeSign(), QStringLiteral("\u2212")})
        if (exponent.startsWith(minus))
            exponent.replace(0, minus.size(), QStringLiteral("-"));
    // A minus and ASCII digits, nothing else (a conversion to a number would stop at a NUL and take the rest).
    if (exponent.size() < 2 || exponent.at(0) != QLatin1Char('-'))
        return std::nullopt;
    for (qsizetype i = 1; i < exponent.size(); ++i) {
        if (exponent.at(i) < QLatin1Char('0') || exponent.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    // More than nine digits is below any double whatever comes before it.
    const double power = exponent.size() > 10 ? -1e9 : exponent.toDouble();
    bool ok = false;
    const double mantissa = locale.toDouble(number.left(marker + 1) + QLatin1Char('0'), &ok);
    if (!ok || !std::isfinite(mantissa))
        return std::nullopt;
    // The smallest double is about 4.94e-324: a value below half of it (10 to the -323.6073) rounds to zero.
    if (mantissa != 0.0 && std::log10(std::fabs(mantissa)) + power >= -323.6073)
        return std::nullopt;
    return std::copysign(0.0, mantissa);
}

} // namespace

bool groupsWithBlank(const QLocale &locale)
{
    const QString group = locale.groupSeparator();
    return group.size() == 1 && group.at(0).isSpace();
}

std::optional<double> readWholeText(const QString &text, const QLocale &locale)
{
    // QString::trimmed takes off every white space character (QChar::isSpace): spaces, tabs, line breaks,
    // no-break spaces and the other Unicode blanks.
    QString number = text.trimmed();
    if (number.isEmpty())
        return std::nullopt;
    if (groupsWithBlank(locale)) {
        const QChar group = locale.groupSeparator().at(0);
        for (const char16_t blank : blanksTypedAsGroup)
            number.replace(QChar(blank), group);
    }
    bool ok = false;
    const double value = locale.toDouble(number, &ok);
    if (!ok)
        return readUnderflow(number, locale);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace ScoreSheet
