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

} // namespace Labels
