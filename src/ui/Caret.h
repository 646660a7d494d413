#pragma once

#include <QBasicTimer>
#include <QObject>

class QPainter;
class QPoint;
class QWidget;

// The text caret of a read-only box, which Qt's boxes leave out: a read-only box would show its focus by nothing
// but a selection, and an empty one by nothing at all. The box draws it in its own paint event, where its text
// cursor stands; it shows while the box has the focus and blinks as the caret of a box that takes typing does
// (the desktop's cursor flash time; a flash time of none keeps it steady).
class Caret : public QObject {
public:
    // The caret of box, drawn on canvas (the box itself, or a scroll area's viewport).
    Caret(QWidget *box, QWidget *canvas);

    // Draws the caret from top down by height pixels, if it shows now.
    void draw(QPainter &painter, const QPoint &top, int height) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void setOn(bool on);

    QWidget *m_box;
    QWidget *m_canvas;
    QBasicTimer m_blink;
    bool m_on = false;
};
