// The three number patterns: a whole number written with each pattern reads back as itself in the same
// locale; zero gives the empty text; "#########" writes digits only; the grouped patterns group by threes.
// A text that the whole-text reading refuses comes back from the patterns unchanged.

#include "FuzzInput.h"

#include "scoresheet/NumberPattern.h"
#include "scoresheet/NumberReading.h"

#include <string>

using ScoreSheet::Pattern;

namespace {

// The number's digits with "-" before a negative one, written without Qt: the text "#########" must give.
QString ownDigits(qint64 value)
{
    return QString::fromStdString(std::to_string(value));
}

// Grouped text: [-]d{1,3}(G d{3})*, and the digits without the separators are the plain digits.
bool groupedByThrees(const QString &text, const QString &group, const QString &digits)
{
    qsizetype at = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    QString seen = at ? QStringLiteral("-") : QString();
    qsizetype run = 0;
    bool first = true;
    while (at < text.size()) {
        if (QStringView(text).mid(at).startsWith(group)) {
            if (run == 0 || run > 3 || (!first && run != 3))
                return false;
            first = false;
            run = 0;
            at += group.size();
            continue;
        }
        const QChar c = text.at(at++);
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
        seen += c;
        ++run;
    }
    if (run == 0 || run > 3 || (!first && run != 3))
        return false;
    return seen == digits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qint64 value = FuzzInput::takeInt64(data, size);
    const QLocale &locale = FuzzInput::locale(FuzzInput::takeByte(data, size));
    const QString where = locale.name() + QStringLiteral(" %1").arg(value);

    const QString thousands = ScoreSheet::formatNumber(value, Pattern::Thousands, locale);
    const QString millions = ScoreSheet::formatNumber(value, Pattern::Millions, locale);
    const QString ungrouped = ScoreSheet::formatNumber(value, Pattern::Ungrouped, locale);

    if (value == 0) {
        if (!thousands.isEmpty() || !millions.isEmpty() || !ungrouped.isEmpty())
            FuzzInput::fail("zero does not give the empty text",
                            thousands + QLatin1Char('|') + millions + QLatin1Char('|') + ungrouped);
    } else {
        const QString digits = ownDigits(value);
        if (ungrouped != digits)
            FuzzInput::fail("\"#########\" does not write the plain digits",
                            where + QStringLiteral(" gave ") + FuzzInput::describe(ungrouped));
        if (thousands != millions)
            FuzzInput::fail("\"#,###\" and \"###,###,###\" differ", where);
        if (!groupedByThrees(millions, locale.groupSeparator(), digits))
            FuzzInput::fail("grouped pattern not in groups of three",
                            where + QStringLiteral(" gave ") + FuzzInput::describe(millions));

        const double exact = static_cast<double>(value);
        for (const QString &shown : {thousands, millions, ungrouped}) {
            const std::optional<double> back = ScoreSheet::readWholeText(shown, locale);
            if (!back || *back != exact)
                FuzzInput::fail("pattern text does not read back as the number",
                                where + QStringLiteral(" gave ") + FuzzInput::describe(shown));
        }
        // How the sheet reads a total back: "#########" on the grouped text, then the leading-number reading.
        // Exact while the number fits a double's 53 bits.
        if (value >= -(qint64(1) << 53) && value <= (qint64(1) << 53)) {
            const QString stripped = ScoreSheet::formatText(millions, Pattern::Ungrouped, locale);
            if (stripped != digits)
                FuzzInput::fail("\"#########\" on the grouped text does not give the digits",
                                where + QStringLiteral(" gave ") + FuzzInput::describe(stripped));
            if (ScoreSheet::readLeadingNumber(stripped) != exact)
                FuzzInput::fail("the ungrouped total does not read back", where);
        }
    }

    // The rest of the bytes as a text: refused by the whole-text reading means unchanged by every pattern.
    const QString text = FuzzInput::text(data, size);
    if (!ScoreSheet::readWholeText(text, locale)) {
        for (const Pattern pattern : {Pattern::Thousands, Pattern::Millions, Pattern::Ungrouped}) {
            if (ScoreSheet::formatText(text, pattern, locale) != text)
                FuzzInput::fail("a pattern changed a text that is not a number",
                                locale.name() + QLatin1Char(' ') + FuzzInput::describe(text));
        }
    }
    return 0;
}
