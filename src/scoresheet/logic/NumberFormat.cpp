#include "scoresheet/logic/NumberFormat.h"

namespace ScoreSheet {

namespace {

// The text with each decimal digit of any script (Arabic-Indic, Persian, Devanagari, Chakma beyond the BMP ...)
// written as its ASCII digit, and everything else as it was.
QString inAsciiDigits(const QString &text)
{
    QString ascii;
    ascii.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isDigit(c))
            ascii += QChar(char16_t(u'0' + QChar::digitValue(c)));
        else
            ascii += QString::fromUcs4(&c, 1);
    }
    return ascii;
}

} // namespace

// The locale's own minus sign is kept (U+2212 in Swedish, Norwegian, Finnish ...): it is in every common font, and
// the whole-text reading takes it back as well as a typed "-".
QString formatNumber(qint64 value, const QLocale &locale)
{
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return inAsciiDigits(grouped.toString(value));
}

} // namespace ScoreSheet
