#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace ScoreSheet {

// Whole-text reading: blanks around allowed; optional sign, digits (may be grouped with the locale's group
// separator), optional decimal part after the locale's decimal separator, optional exponent (E/e, sign, digits).
// std::nullopt when the text is empty, blank, anything else, or too large for a double.
std::optional<double> readWholeText(const QString &text, const QLocale &locale = QLocale());

// Leading-number reading: leading blanks skipped; sign, digits, "." and digits, exponent, as far as they go;
// 0 when the text does not begin with a number. Only "." is a decimal point; no group separator is understood.
double readLeadingNumber(const QString &text);

} // namespace ScoreSheet
