#pragma once

// Which digits a text writes its numbers in, and numbers written in a locale's forms: for the checks that every
// text of the sheet writes ASCII digits with the locale's separators, and that a user may type the locale's digits.

#include <QLocale>
#include <QString>

namespace DigitStyles {

// The zero of each digit style that the text writes a digit in, once each in their order: "0" for ASCII digits,
// "\u0660" for Arabic-Indic ones.
inline QString of(const QString &text)
{
    QString zeros;
    for (const QChar c : text) {
        if (c.isDigit()) {
            const QChar zero(c.unicode() - c.digitValue());
            if (!zeros.contains(zero))
                zeros += zero;
        }
    }
    return zeros;
}

// A text written with "-" and "," (1,500 -100) with the locale's minus sign and group separator in their place;
// a "," counts only between two digits, so the punctuation of a sentence stays. The digits stay ASCII.
inline QString withSeparatorsOf(QString english, const QLocale &locale)
{
    english.replace(QStringLiteral("-"), locale.negativeSign());
    for (qsizetype at = english.indexOf(u','); at > 0; at = english.indexOf(u',', at + 1)) {
        if (english.at(at - 1).isDigit() && at + 1 < english.size() && english.at(at + 1).isDigit()) {
            english.replace(at, 1, locale.groupSeparator());
            at += locale.groupSeparator().size() - 1;
        }
    }
    return english;
}

// ASCII digits written in the locale's digits instead, as a user of that locale types them.
inline QString typed(QString ascii, const QLocale &locale)
{
    const char16_t zero = locale.zeroDigit().at(0).unicode();
    for (QChar &c : ascii) {
        if (c >= u'0' && c <= u'9')
            c = QChar(char16_t(zero + (c.unicode() - u'0')));
    }
    return ascii;
}

} // namespace DigitStyles
