// The whole-text reading against a hand-written scanner of the same forms: both must accept the same texts and,
// where they accept, read the same value. Whatever the text, an accepted number is finite, and the reading takes
// every number that QLocale takes by itself.

#include "FuzzInput.h"
#include "Oracle.h"

#include "scoresheet/logic/NumberReading.h"

#include <cmath>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QLocale &locale = FuzzInput::locale(FuzzInput::takeByte(data, size));
    const QString text = FuzzInput::text(data, size);

    const std::optional<double> read = ScoreSheet::readWholeText(text, locale);
    const QString where = locale.name() + QLatin1Char(' ') + FuzzInput::describe(text);

    if (read && !std::isfinite(*read))
        FuzzInput::fail("whole-text reading gives a value that is not finite", where);

    // The blanks typed between groups must not cost a number that QLocale reads as it stands.
    bool ok = false;
    const double byLocale = locale.toDouble(text.trimmed(), &ok);
    if (ok && std::isfinite(byLocale) && (!read || *read != byLocale))
        FuzzInput::fail("whole-text reading differs from QLocale on a text QLocale reads", where);

    const Oracle::WholeScan expected = Oracle::readWhole(text, Oracle::Symbols(locale));
    if (!expected.decided)
        return 0;
    if (read.has_value() != expected.accepted)
        FuzzInput::fail(expected.accepted ? "whole-text reading refuses a number"
                                          : "whole-text reading accepts a non-number",
                        where);
    if (!read)
        return 0;
    const double want = expected.value;
    if (expected.plain) {
        if (*read != want)
            FuzzInput::fail("plain text read inexactly",
                            where + QStringLiteral(" read %1, want %2").arg(*read, 0, 'g', 17).arg(want, 0, 'g', 17));
    } else {
        // Both sides round correctly, so a tiny relative tolerance is plenty; numbers too small for a normal
        // double count as equal when both are that small.
        const double tolerance = 4 * std::numeric_limits<double>::epsilon() * std::fabs(want);
        const bool bothTiny = std::fabs(*read) < std::numeric_limits<double>::min() &&
                              std::fabs(want) < std::numeric_limits<double>::min();
        if (!bothTiny && std::fabs(*read - want) > tolerance)
            FuzzInput::fail("whole-text reading gives another value",
                            where + QStringLiteral(" read %1, want %2").arg(*read, 0, 'g', 17).arg(want, 0, 'g', 17));
    }
    return 0;
}
