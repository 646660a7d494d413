// The two number patterns: a whole number written with each pattern reads back as itself in the same locale; zero
// gives the empty text; both patterns give the same text, grouped by threes.

#include "FuzzInput.h"

#include "scoresheet/NumberPattern.h"
#include "scoresheet/NumberReading.h"

#include <string>

using ScoreSheet::Pattern;

namespace {

// The number's digits with "-" before a negative one, written without Qt.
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

    if (value == 0) {
        if (!thousands.isEmpty() || !millions.isEmpty())
            FuzzInput::fail("zero does not give the empty text", thousands + QLatin1Char('|') + millions);
    } else {
        const QString digits = ownDigits(value);
        if (thousands != millions)
            FuzzInput::fail("\"#,###\" and \"###,###,###\" differ", where);
        if (!groupedByThrees(millions, locale.groupSeparator(), digits))
            FuzzInput::fail("grouped pattern not in groups of three",
                            where + QStringLiteral(" gave ") + FuzzInput::describe(millions));

        const double exact = static_cast<double>(value);
        for (const QString &shown : {thousands, millions}) {
            const std::optional<double> back = ScoreSheet::readWholeText(shown, locale);
            if (!back || *back != exact)
                FuzzInput::fail("pattern text does not read back as the number",
                                where + QStringLiteral(" gave ") + FuzzInput::describe(shown));
        }
    }
    return 0;
}
