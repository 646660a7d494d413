#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace ScoreSheet {

// Whole-text reading of a score: the text without the white space around it, read by the locale as one number
// (QLocale::toDouble: optional sign, digits grouped as the locale groups them or not at all, optional decimal
// part, optional exponent). Where the locale's group separator is a blank, a plain space, a no-break space and a
// narrow no-break space all count as it, so that "1 000" can be typed as the sheet shows it. std::nullopt when
// the text is empty, blank, not a number in the locale, or not a finite double (too large, too small, inf, nan).
std::optional<double> readWholeText(const QString &text, const QLocale &locale = QLocale());

// Whether the locale separates groups of digits with a blank (French U+202F, Swedish U+00A0, ...).
bool groupsWithBlank(const QLocale &locale);

} // namespace ScoreSheet
