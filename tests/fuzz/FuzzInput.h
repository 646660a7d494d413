#pragma once

// Helpers shared by the fuzz targets: turning the fuzzer's bytes into texts and numbers, and failing loudly.

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace FuzzInput {

// A broken property: print what was seen and abort, which libFuzzer records as a finding with its input.
[[noreturn]] inline void fail(const char *property, const QString &detail)
{
    std::fprintf(stderr, "PROPERTY BROKEN: %s\n  %s\n", property, detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

// The bytes read as UTF-8; invalid sequences become replacement characters.
inline QString text(const std::uint8_t *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Takes up to eight bytes (missing ones read as zero) as a little-endian signed 64-bit number.
inline qint64 takeInt64(const std::uint8_t *&data, std::size_t &size)
{
    std::uint64_t bits = 0;
    const std::size_t used = size < 8 ? size : 8;
    for (std::size_t i = 0; i < used; ++i)
        bits |= std::uint64_t(data[i]) << (8 * i);
    data += used;
    size -= used;
    qint64 value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline std::uint8_t takeByte(const std::uint8_t *&data, std::size_t &size)
{
    if (size == 0)
        return 0;
    --size;
    return *data++;
}

// English and German as the sheet's users have them, and two locales whose separators or minus sign are not
// ASCII (French groups with a narrow no-break space, Swedish with a no-break space and writes U+2212 for minus).
inline const QLocale &locale(std::uint8_t pick)
{
    static const QLocale locales[] = {
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::Swedish, QLocale::Sweden),
    };
    return locales[pick % 4];
}

inline QString describe(const QString &text)
{
    QString shown;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            shown += c;
        else
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

} // namespace FuzzInput
