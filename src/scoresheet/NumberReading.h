#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace ScoreSheet {

// Whole-text reading: blanks around allowed; optional sign, digits (may be grouped with the locale's group
// separator), optional decimal part after the locale's decimal separator, optional exponent (E/e, sign, digits).
// std::nullopt when the text is empty, blank, anything else, or too large for a double.
std::optional<double> readWholeText(const QString &text, const QLocale &locale = QLocale());

} // namespace ScoreSheet
