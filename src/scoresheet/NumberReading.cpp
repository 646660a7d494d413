#include "scoresheet/NumberReading.h"

#include <QRegularExpression>

#include <cmath>

namespace ScoreSheet {

namespace {

// Converts a number already written in the C locale's form (digits, ".", "e"). Too large -> std::nullopt; a
// number too small for a double reads as zero of its sign.
std::optional<double> convertPlain(const QString &plain)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (ok && std::isfinite(value))
        return value;
    if (!ok && value == 0.0)
        return plain.startsWith(QLatin1Char('-')) ? -0.0 : 0.0;
    return std::nullopt;
}

QString alternatives(const QStringList &texts)
{
    QStringList escaped;
    for (const QString &text : texts) {
        if (!text.isEmpty() && !escaped.contains(QRegularExpression::escape(text)))
            escaped << QRegularExpression::escape(text);
    }
    return escaped.join(QLatin1Char('|'));
}

} // namespace

std::optional<double> readWholeText(const QString &text, const QLocale &locale)
{
    const QString group = QRegularExpression::escape(locale.groupSeparator());
    const QString decimal = QRegularExpression::escape(locale.decimalPoint());
    const QString minus = alternatives({QStringLiteral("-"), locale.negativeSign()});
    const QString plus = alternatives({QStringLiteral("+"), locale.positiveSign()});
    // Digits are either ungrouped or grouped by three from the right: "1234", "1,234", but not "12,34".
    const QString integerPart =
        group.isEmpty() ? QStringLiteral("[0-9]+") : QStringLiteral("[0-9]{1,3}(?:%1[0-9]{3})+|[0-9]+").arg(group);
    const QRegularExpression number(QRegularExpression::anchoredPattern(
        QStringLiteral("(?:(?<minus>%1)|%2)?(?:(?<int>%3)(?:%4(?<frac>[0-9]*))?|%4(?<fracOnly>[0-9]+))"
                       "(?:[Ee](?<exp>[-+]?[0-9]+))?")
            .arg(minus, plus, integerPart, decimal)));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QRegularExpressionMatch match = number.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;

    QString plain = match.hasCaptured(u"minus") ? QStringLiteral("-") : QString();
    QString integerDigits = match.captured(u"int");
    if (!group.isEmpty())
        integerDigits.remove(locale.groupSeparator());
    plain += integerDigits.isEmpty() ? QStringLiteral("0") : integerDigits;
    const QString fraction = match.captured(u"frac") + match.captured(u"fracOnly");
    if (!fraction.isEmpty())
        plain += QLatin1Char('.') + fraction;
    if (match.hasCaptured(u"exp"))
        plain += QLatin1Char('e') + match.captured(u"exp");
    return convertPlain(plain);
}

} // namespace ScoreSheet
