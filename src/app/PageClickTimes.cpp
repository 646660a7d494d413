#include "app/PageDoubleClicks.h"

#include <QApplication>

#ifdef Q_OS_WASM
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <emscripten.h>

namespace {

// The browser's stamp of the press that the page is handling now (the event it is dispatching), in milliseconds
// from the page's start, or a negative number outside one: when the player pressed, however late the page gets
// to it.
// clang-format off
EM_JS(double, browserPressTime, (), {
    const event = window.event;
    if (!event || (event.type !== 'pointerdown' && event.type !== 'touchstart'))
        return -1;
    return event.timeStamp;
});
// clang-format on

bool isTouch(const QMouseEvent &event)
{
    const QPointingDevice *device = event.pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

// What Qt does on a press that the browser sent: the widget under it that takes the focus by a click takes it.
void giveClickFocus(const QPointF &global)
{
    for (QWidget *widget = QApplication::widgetAt(global.toPoint()); widget; widget = widget->parentWidget()) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            widget->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (widget->isWindow())
            return;
    }
}

} // namespace
#endif

PageDoubleClicks::PageDoubleClicks(QObject *parent)
    : QObject(parent)
{
#ifdef Q_OS_WASM
    qApp->installEventFilter(this);
#endif
}

bool PageDoubleClicks::eventFilter(QObject *watched, QEvent *event)
{
#ifdef Q_OS_WASM
    // Qt sends a window a press and, when it takes the press for the second of a double-click, the double-click
    // at once after it; the window hands the widget under the pointer the double-click in the press's place.
    if (!m_sending && watched->isWindowType()) {
        if (event->type() == QEvent::MouseButtonPress)
            return pressed(static_cast<QWindow *>(watched), *static_cast<QMouseEvent *>(event));
        if (event->type() == QEvent::MouseButtonDblClick && m_dropDoubleClick) {
            m_dropDoubleClick = false;
            return true;
        }
    }
#else
    Q_UNUSED(watched)
    Q_UNUSED(event)
#endif
    return QObject::eventFilter(watched, event);
}

bool PageDoubleClicks::pressed(QWindow *window, const QMouseEvent &press)
{
#ifdef Q_OS_WASM
    m_dropDoubleClick = false;
    const double time = browserPressTime();
    if (time < 0) {
        // Not the player's press: Qt's word stands.
        m_last.reset();
        return false;
    }
    const bool touch = isTouch(press);
    const QStyleHints *hints = QGuiApplication::styleHints();
    const qreal reach = touch ? hints->touchDoubleTapDistance() : hints->mouseDoubleClickDistance();
    const QPointF moved = press.globalPosition() - (m_last ? m_last->global : press.globalPosition());
    const bool second = m_last && m_last->button == press.button() && m_last->touch == touch &&
                        time - m_last->time < hints->mouseDoubleClickInterval() && qAbs(moved.x()) <= reach &&
                        qAbs(moved.y()) <= reach;
    // As in Qt's own, the press that ends a double-click begins none.
    if (second)
        m_last.reset();
    else
        m_last = Press{time, press.globalPosition(), press.button(), touch};
    if (second == press.flags().testFlag(Qt::MouseEventCreatedDoubleClick))
        return false;
    // Qt took it the other way: the window gets what the player made in its place, a double-click or a press
    // (and not the double-click that Qt makes next).
    QMouseEvent corrected(second ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, press.position(),
                          press.scenePosition(), press.globalPosition(), press.button(), press.buttons(),
                          press.modifiers(), press.pointingDevice());
    corrected.setTimestamp(press.timestamp());
    if (!second)
        giveClickFocus(press.globalPosition());
    m_sending = true;
    QCoreApplication::sendEvent(window, &corrected);
    m_sending = false;
    m_dropDoubleClick = !second;
    return true;
#else
    Q_UNUSED(window)
    Q_UNUSED(press)
    return false;
#endif
}
