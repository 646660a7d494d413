#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;

// Tells assistive technology a short text while the keyboard focus stays where it is, showing nothing on the
// screen: a screen reader speaks it as a notification. Qt 6.4 has no announcement of its own, and a change of a
// focused control's name or description reaches Orca without its new text; a notification that appears is read
// out by itself. So each text appears anew in an empty, zero-sized notification that takes no input.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent);

    // Makes text heard; the same text said again is heard again.
    void say(const QString &text);
    // The text said last; empty until the first.
    QString text() const { return accessibleName(); }

    // Says text() after each pick the user makes in combo with its list closed (arrow keys, the wheel), which
    // only the box shows. A pick in the open list is not said: the list was heard entry by entry, and the box is
    // heard again with its new value when the list closes and gives it back the focus.
    void sayPicks(QComboBox *combo, std::function<QString()> text);

signals:
    void said(const QString &text);
};
