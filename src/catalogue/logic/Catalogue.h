#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The five versions of Vorn Duruvi, each with its numbered hands. A hand is known by its version and its row
// (counted from 0, row 0 is hand 1), never by its name: names repeat within a version and between versions,
// and the same name may carry other directions in another version.
namespace Catalogue {

// The version names in their fixed order: the order of the selector and of recognition.
QStringList versionNames();

// The position of the version whose name equals name exactly (case-sensitive), if any.
std::optional<int> versionIndex(const QString &name);

// The list texts ("12. Copy Cat") of the named version in row order; empty when name is no version.
QStringList handList(const QString &versionName);

// The directions of the hand at row of the named version (".  Bid and play normally."), if that is a hand.
std::optional<QString> directions(const QString &versionName, int row);

// The text a hand copy puts on the clipboard: "Hand " + list text + directions, with nothing between the pieces.
// Empty when versionName is no version or row is not one of its hands.
std::optional<QString> handText(const QString &versionName, int row);

} // namespace Catalogue
