#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

// The one way the windows make their labels: plain text always (no text of this program is markup, and team
// names are typed by the user), the designed object name, and one of the designed ways of taking room.
namespace Labels {

enum class Fit {
    ToText,   // at the rectangle's top-left corner, sized to its text (the rectangle's size is the design's only)
    WordWrap, // the whole rectangle, text wrapped from the top left
    Fixed,    // the whole rectangle, one line from the top left
};

// A label on parent at rect (pixels; see Twips), in font when one is given, else in parent's font.
QLabel *add(QWidget *parent, const QString &objectName, const QString &text, const QRect &rect, Fit fit,
            const std::optional<QFont> &font = std::nullopt);

// Puts a label of fixed size (Fit::Fixed or Fit::WordWrap) at its designed rectangle where its whole text fits it,
// else where it fits between minLeft and maxRight (pixels in the parent): wider to the right first, then to the
// left; only a text that fits nowhere there is set a little smaller. Called again after each change of its text.
void placeFixed(QLabel *label, const QRect &design, int minLeft, int maxRight);

} // namespace Labels
