#pragma once

// Which digits a text writes its numbers in, and what it says in English forms: for the checks that one text keeps
// to one digit style (Arabic-Indic, Persian, ASCII ...).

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

// The text with ASCII digits, "-" and "," in place of the locale's digits, minus sign and group separator (a
// separator between two digits only: the German one is the full stop too).
inline QString inEnglishForms(QString text, const QLocale &locale)
{
    text.replace(locale.negativeSign(), QStringLiteral("-"));
    const QString group = locale.groupSeparator();
    for (qsizetype at = text.indexOf(group); at > 0; at = text.indexOf(group, at + 1)) {
        const qsizetype after = at + group.size();
        if (text.at(at - 1).isDigit() && after < text.size() && text.at(after).isDigit())
            text.replace(at, group.size(), QStringLiteral(","));
    }
    for (QChar &c : text) {
        if (c.isDigit())
            c = QChar(u'0' + c.digitValue());
    }
    return text;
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
