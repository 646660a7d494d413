#include "scoresheet/NumberReading.h"

#include <algorithm>
#include <cmath>

namespace ScoreSheet {

namespace {

constexpr char16_t blanksTypedAsGroup[] = {u' ', u'\u00a0', u'\u202f'};

// A number too small for a double is still a number, of zero: QLocale refuses it, so it is read again with its
// exponent brought into range, and a number that then reads is zero of its sign. Anything else stays refused.
std::optional<double> readUnderflow(const QString &number, const QLocale &locale)
{
    const qsizetype marker = std::max(number.lastIndexOf(QLatin1Char('e'), -1, Qt::CaseInsensitive),
                                      number.lastIndexOf(locale.exponential(), -1, Qt::CaseInsensitive));
    if (marker <= 0)
        return std::nullopt;
    QString exponent = number.mid(marker + 1);
    for (const QString &minus : {locale.negativeSign(), QStringLiteral("\u2212")})
        if (exponent.startsWith(minus))
            exponent.replace(0, minus.size(), QStringLiteral("-"));
    // A minus and ASCII digits, nothing else (a conversion to a number would stop at a NUL and take the rest).
    if (exponent.size() < 4 || exponent.at(0) != QLatin1Char('-'))
        return std::nullopt;
    for (qsizetype i = 1; i < exponent.size(); ++i) {
        if (exponent.at(i) < QLatin1Char('0') || exponent.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool isWhole = false;
    const qlonglong power = exponent.size() > 18 ? -1000000 : exponent.toLongLong(&isWhole);
    if ((exponent.size() <= 18 && !isWhole) || power > -300)
        return std::nullopt;
    bool ok = false;
    const double inRange =
        locale.toDouble(number.left(marker + 1) + locale.negativeSign() + QStringLiteral("300"), &ok);
    if (!ok)
        return std::nullopt;
    return std::copysign(0.0, inRange);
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
