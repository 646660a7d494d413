#pragma once

// A hand-written scanner for the whole-text reading of the score sheet, written from its grammar and kept apart
// from the library's regular expressions, so that the fuzz targets can check one against the other.

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace Oracle {

inline bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Converts "[-]digits[.digits][e[sign]digits]" (ASCII) by the C library, which rounds correctly.
struct Converted {
    double value = 0;
    bool overflow = false;
};

inline Converted convert(const std::string &plain)
{
    errno = 0;
    char *end = nullptr;
    const double value = std::strtod(plain.c_str(), &end);
    Converted result;
    result.value = value;
    result.overflow = errno == ERANGE && std::isinf(value);
    return result;
}

// The separators and signs of one locale, as the whole-text reading understands them.
struct Symbols {
    QString group;
    QString decimal;
    QStringList minus; // "-" always, and the locale's own minus sign
    QStringList plus;  // "+" always, and the locale's own plus sign

    explicit Symbols(const QLocale &locale)
        : group(locale.groupSeparator())
        , decimal(locale.decimalPoint())
        , minus{QStringLiteral("-"), locale.negativeSign()}
        , plus{QStringLiteral("+"), locale.positiveSign()}
    {}
};

// One scan of a text by the whole-text grammar.
struct WholeScan {
    bool accepted = false;
    bool plain = false; // only an optional sign and at most 15 digits: the value must be exact
    double value = 0;
};

namespace detail {

// Scans from `at`; true when it reaches the end of `text` by the grammar after the sign.
inline bool scanUnsigned(const QString &text, qsizetype at, const Symbols &symbols, std::string &plain,
                         bool &onlyDigits)
{
    const qsizetype size = text.size();
    const auto startsWithAt = [&](const QString &piece) {
        return !piece.isEmpty() && QStringView(text).mid(at).startsWith(piece);
    };
    const auto digitRun = [&]() {
        qsizetype count = 0;
        while (at < size && isAsciiDigit(text.at(at))) {
            plain += static_cast<char>(text.at(at).unicode());
            ++at;
            ++count;
        }
        return count;
    };

    // Integer part: a run of digits; if a group separator follows, the run is the first group (1 to 3 digits)
    // and every group after it has exactly three digits.
    const qsizetype firstRun = digitRun();
    onlyDigits = true;
    if (firstRun > 0 && startsWithAt(symbols.group)) {
        if (firstRun > 3)
            return false;
        while (startsWithAt(symbols.group)) {
            at += symbols.group.size();
            if (digitRun() != 3)
                return false;
        }
        onlyDigits = false;
    }
    if (firstRun == 0)
        plain += '0';

    // Decimal part: the separator and any digits; without integer digits at least one digit.
    if (startsWithAt(symbols.decimal)) {
        at += symbols.decimal.size();
        plain += '.';
        const qsizetype fractionDigits = digitRun();
        if (firstRun == 0 && fractionDigits == 0)
            return false;
        onlyDigits = false;
    } else if (firstRun == 0) {
        return false;
    }

    // Exponent: E or e, an optional ASCII sign, at least one digit.
    if (at < size && (text.at(at) == u'E' || text.at(at) == u'e')) {
        ++at;
        plain += 'e';
        if (at < size && (text.at(at) == u'+' || text.at(at) == u'-')) {
            plain += static_cast<char>(text.at(at).unicode());
            ++at;
        }
        if (digitRun() == 0)
            return false;
        onlyDigits = false;
    }
    return at == size;
}

} // namespace detail

// Whole-text reading: blanks (any Unicode white space) around; optional sign; digits, grouped by threes with the
// locale's group separator or not grouped; optional decimal part; optional exponent. Too large: not a number.
inline WholeScan readWhole(const QString &text, const Symbols &symbols)
{
    const QString core = text.trimmed(); // white space around it, as QChar::isSpace() has it
    WholeScan scan;
    if (core.isEmpty())
        return scan;

    // Try no sign and every sign that the text starts with; the grammar accepts if any reading reaches the end.
    struct Sign {
        qsizetype length;
        bool negative;
    };
    std::vector<Sign> signs{{0, false}};
    for (const QString &minus : symbols.minus)
        if (!minus.isEmpty() && core.startsWith(minus))
            signs.push_back({minus.size(), true});
    for (const QString &plus : symbols.plus)
        if (!plus.isEmpty() && core.startsWith(plus))
            signs.push_back({plus.size(), false});

    for (const Sign &sign : signs) {
        std::string plain = sign.negative ? "-" : "";
        bool onlyDigits = false;
        if (!detail::scanUnsigned(core, sign.length, symbols, plain, onlyDigits))
            continue;
        const Converted converted = convert(plain);
        if (converted.overflow)
            return scan;
        scan.accepted = true;
        scan.value = converted.value;
        const qsizetype digits = core.size() - sign.length;
        scan.plain = onlyDigits && digits <= 15;
        return scan;
    }
    return scan;
}

} // namespace Oracle
