// The leading-number reading against a hand-written longest-prefix scanner, and a plain number followed by
// anything that cannot continue it reads as that number.

#include "FuzzInput.h"
#include "Oracle.h"

#include "scoresheet/NumberReading.h"

#include <cmath>
#include <string>

namespace {

bool sameReading(double read, double want)
{
    return read == want || (std::isnan(read) && std::isnan(want));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // 1. Any text: the longest prefix that is a number, or 0.
    const QString text = FuzzInput::text(data, size);
    const double read = ScoreSheet::readLeadingNumber(text);
    const double want = Oracle::readLeading(text);
    if (!sameReading(read, want))
        FuzzInput::fail("leading-number reading differs from the longest number prefix",
                        FuzzInput::describe(text) +
                            QStringLiteral(" read %1, want %2").arg(read, 0, 'g', 17).arg(want, 0, 'g', 17));
    if (std::isnan(read))
        FuzzInput::fail("leading-number reading gives NaN", FuzzInput::describe(text));

    // 2. "<blanks><plain number><anything>": the number, as long as the rest cannot continue it.
    const std::uint8_t blanks = FuzzInput::takeByte(data, size);
    const qint64 raw = FuzzInput::takeInt64(data, size);
    const qint64 number = raw % 1'000'000'000'000'000; // below 2^53 in size: exact as a double
    QString composed;
    for (int i = 0; i < (blanks & 3); ++i)
        composed += (blanks & 4) ? QLatin1Char('\t') : QLatin1Char(' ');
    composed += QString::fromStdString(std::to_string(number));
    QString rest = FuzzInput::text(data, size);
    if (!rest.isEmpty()) {
        const QChar first = rest.at(0);
        if (Oracle::isAsciiDigit(first) || first == u'.' || first == u'e' || first == u'E')
            rest.prepend(QLatin1Char(';'));
    }
    composed += rest;
    const double composedRead = ScoreSheet::readLeadingNumber(composed);
    if (composedRead != static_cast<double>(number))
        FuzzInput::fail("a plain number followed by other text does not read as the number",
                        FuzzInput::describe(composed) + QStringLiteral(" read %1").arg(composedRead, 0, 'g', 17));
    return 0;
}
