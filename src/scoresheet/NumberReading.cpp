#include "scoresheet/NumberReading.h"

#include <cmath>

namespace ScoreSheet {

namespace {

constexpr char16_t blanksTypedAsGroup[] = {u' ', u'\u00a0', u'\u202f'};

} // namespace

bool groupsWithBlank(const QLocale &locale)
{
    const QString group = locale.groupSeparator();
    return group.size() == 1 && group.at(0).isSpace();
}

std::optional<double> readWholeText(const QString &text, const QLocale &locale)
{
    // QString::trimmed takes off every white space character (QChar::isSpace): spaces, tabs, line breaks,
    // no-break spaces and the other Unicode blanks.
    QString number = text.trimmed();
    if (number.isEmpty())
        return std::nullopt;
    if (groupsWithBlank(locale)) {
        const QChar group = locale.groupSeparator().at(0);
        for (const char16_t blank : blanksTypedAsGroup)
            number.replace(QChar(blank), group);
    }
    bool ok = false;
    const double value = locale.toDouble(number, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace ScoreSheet
