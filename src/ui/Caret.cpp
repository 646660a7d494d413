/*
 * Turns the box's focus events and a timer into one on/off flag. Each change of the flag only asks
 * the canvas to repaint; the paint event that follows has to call draw(), which reads the flag.
 */
#include "ui/Caret.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QTimerEvent>
#include <QWidget>

Caret::Caret(QWidget *box, QWidget *canvas)
    : QObject(box)
    , m_box(box)
    , m_canvas(canvas)
{
    box->installEventFilter(this);
}

void Caret::draw(QPainter &painter, const QPoint &top, int height) const
{
    if (!m_on || !m_box->hasFocus())
        return;
    const int width = qMax(1, m_box->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, m_box));
    painter.fillRect(top.x(), top.y(), width, height, m_box->palette().color(QPalette::Text));
}

bool Caret::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        if (event->type() == QEvent::FocusIn) {
            // As a box that takes typing does: the caret shows at once, then blinks at half the flash time.
            const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
            // A flash time of 1000 ms gives 500 ms on and 500 ms off; at 0 no timer starts, so
            // nothing turns the caret off before the focus leaves.
            if (flashTime > 0)
                m_blink.start(flashTime / 2, this);
            setOn(true);
        } else if (event->type() == QEvent::FocusOut) {
            m_blink.stop();
            setOn(false);
        }
    }
    // The base returns false, so the box still handles its own focus change.
    return QObject::eventFilter(watched, event);
}

void Caret::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blink.timerId())
        setOn(!m_on);
    else
        QObject::timerEvent(event);
}

void Caret::setOn(bool on)
{
    m_on = on;
    m_canvas->update();
}
