#include "scoresheet/logic/NumberPattern.h"

namespace ScoreSheet {

// The locale's own minus sign is kept (U+2212 in Swedish, Norwegian, Finnish ...): it is in every common font, and
// the whole-text reading takes it back as well as a typed "-".
QString formatNumber(qint64 value, const QLocale &locale)
{
    if (!(locale.numberOptions() & QLocale::OmitGroupSeparator))
        return locale.toString(value);
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(value);
}

QString plainNumber(qint64 value, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(value);
}

} // namespace ScoreSheet
