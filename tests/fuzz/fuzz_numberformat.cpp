// The grouped numbers of the sheet: zero gives "0"; any other number its digits grouped by threes with
// the locale's separator and the locale's minus sign before a negative number; the text reads back as the number in
// the same locale, and so does it with any blank typed between the groups where the locale groups with a blank.

#include "FuzzInput.h"

#include "scoresheet/logic/NumberFormat.h"
#include "scoresheet/logic/NumberReading.h"

#include <string>

namespace {

// The number's digits without a sign, written without Qt.
QString ownDigits(qint64 value)
{
    std::string digits = std::to_string(value);
    if (value < 0)
        digits.erase(0, 1);
    return QString::fromStdString(digits);
}

// Grouped digits: d{1,3}(G d{3})*, and the digits without the separators are `digits`.
bool groupedByThrees(QStringView text, const QString &group, const QString &digits)
{
    QString seen;
    qsizetype run = 0;
    bool first = true;
    qsizetype at = 0;
    while (at < text.size()) {
        if (text.mid(at).startsWith(group)) {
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

    const QString grouped = ScoreSheet::formatNumber(value, locale);

    if (value == 0 && grouped != QLatin1String("0"))
        FuzzInput::fail("zero does not give 0", FuzzInput::describe(grouped));
    const QString minus = locale.negativeSign();
    if (value < 0 && !grouped.startsWith(minus))
        FuzzInput::fail("a negative number does not begin with the locale's minus sign",
                        where + QStringLiteral(" gave ") + FuzzInput::describe(grouped));
    const QStringView unsignedPart = QStringView(grouped).mid(value < 0 ? minus.size() : 0);
    if (!groupedByThrees(unsignedPart, locale.groupSeparator(), ownDigits(value)))
        FuzzInput::fail("grouped pattern not in groups of three",
                        where + QStringLiteral(" gave ") + FuzzInput::describe(grouped));

    // Read back exactly while the number fits a double's 53 bits; beyond, as the double nearest to it.
    const double exact = static_cast<double>(value);
    QStringList typed{grouped};
    if (ScoreSheet::groupsWithBlank(locale)) {
        for (const char16_t blank : {u' ', u'\u00a0', u'\u202f'})
            typed << QString(grouped).replace(locale.groupSeparator(), QString(QChar(blank)));
    }
    for (const QString &shown : typed) {
        const std::optional<double> back = ScoreSheet::readWholeText(shown, locale);
        if (!back || *back != exact)
            FuzzInput::fail("pattern text does not read back as the number",
                            where + QStringLiteral(" from ") + FuzzInput::describe(shown));
    }
    return 0;
}
