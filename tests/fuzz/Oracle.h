#pragma once

// A hand-written scanner of the whole-text reading of a score, written from the forms QLocale reads and kept apart
// from the library, so that the fuzz targets can check one against the other.

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace Oracle {

inline bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Converts "[-]digits[.digits][e[sign]digits]" (ASCII) by the C library, which rounds correctly.
struct Converted {
    double value = 0;
    bool overflow = false;
    bool underflow = false; // a number that is not zero came out as zero
};

inline Converted convert(const std::string &plain)
{
    errno = 0;
    char *end = nullptr;
    const double value = std::strtod(plain.c_str(), &end);
    Converted result;
    result.value = value;
    result.overflow = errno == ERANGE && std::isinf(value);
    result.underflow = errno == ERANGE && value == 0;
    return result;
}

// The separators and signs of one locale, as the whole-text reading understands them.
struct Symbols {
    QStringList group; // the locale's group separator; where it is a blank, any of the three blanks
    QString decimal;
    QStringList minus; // "-", U+2212 and the locale's own minus sign
    QStringList plus;  // "+" and the locale's own plus sign
    bool exponentIsE;  // the locale writes its exponent as E or e; Swedish writes "\u00d710^"

    explicit Symbols(const QLocale &locale)
        : decimal(locale.decimalPoint())
        , minus{QStringLiteral("-"), QStringLiteral("\u2212"), locale.negativeSign()}
        , plus{QStringLiteral("+"), locale.positiveSign()}
        , exponentIsE(locale.exponential().compare(QLatin1String("e"), Qt::CaseInsensitive) == 0)
    {
        const QString separator = locale.groupSeparator();
        if (separator.size() == 1 && separator.at(0).isSpace())
            group = QStringList{QStringLiteral(" "), QStringLiteral("\u00a0"), QStringLiteral("\u202f")};
        else
            group = QStringList{separator};
    }
};

// One scan of a text by the whole-text grammar.
struct WholeScan {
    bool decided = true; // false: a form on which the oracle makes no claim (see readWhole)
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
    const auto groupAt = [&]() -> qsizetype {
        for (const QString &group : symbols.group)
            if (startsWithAt(group))
                return group.size();
        return 0;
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
    if (firstRun > 0 && groupAt() > 0) {
        if (firstRun > 3)
            return false;
        while (const qsizetype length = groupAt()) {
            at += length;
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

    // Exponent: E or e, an optional sign ("+", "-" or U+2212), at least one digit.
    if (at < size && (text.at(at) == u'E' || text.at(at) == u'e')) {
        ++at;
        plain += 'e';
        if (at < size && (text.at(at) == u'+' || text.at(at) == u'-' || text.at(at) == u'\u2212')) {
            plain += text.at(at) == u'+' ? '+' : '-';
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
// locale's group separator or not grouped; optional decimal part; optional exponent. Not a finite double: not a
// number; a number too small to tell from zero reads as zero. In a locale whose exponent is not written
// with an E (Swedish), QLocale takes a capital E only and checks the groups of a number with an exponent by rules
// of its own: there the oracle makes no claim about a text with an E or e in it.
inline WholeScan readWhole(const QString &text, const Symbols &symbols)
{
    const QString core = text.trimmed(); // white space around it, as QChar::isSpace() has it
    WholeScan scan;
    if (core.isEmpty())
        return scan;
    if (!symbols.exponentIsE && (core.contains(QLatin1Char('e')) || core.contains(QLatin1Char('E')))) {
        scan.decided = false;
        return scan;
    }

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
