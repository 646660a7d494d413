#include "app/PageClickTimes.h"

#include <QApplication>

#ifdef Q_OS_WASM
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <emscripten.h>

#include <utility>

namespace {

// The browser's stamp of the press or release that the page is handling now (the event it is dispatching), in
// milliseconds from the page's start, or a negative number outside one: when the player pressed or let go,
// however late the page gets to it.
// clang-format off
EM_JS(double, browserPointerTime, (int pressed), {
    const event = window.event;
    const types = pressed ? ['pointerdown', 'touchstart'] : ['pointerup', 'touchend'];
    if (!event || !types.includes(event.type))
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

PageClickTimes::PageClickTimes(QObject *parent)
    : QObject(parent)
{
#ifdef Q_OS_WASM
    qApp->installEventFilter(this);
#endif
}

bool PageClickTimes::eventFilter(QObject *watched, QEvent *event)
{
#ifdef Q_OS_WASM
    // Qt sends a window a press and, when it takes the press for the second of a double-click, the double-click
    // at once after it; the window hands the widget under the pointer the double-click in the press's place.
    if (!m_sending && watched->isWindowType()) {
        if (event->type() == QEvent::MouseButtonPress)
            return pressed(static_cast<QWindow *>(watched), *static_cast<QMouseEvent *>(event));
        if (event->type() == QEvent::MouseButtonRelease)
            return released();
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

bool PageClickTimes::pressed(QWindow *window, const QMouseEvent &press)
{
#ifdef Q_OS_WASM
    m_dropDoubleClick = false;
    const double time = browserPointerTime(1);
    m_popupAtPress = QApplication::activePopupWidget();
    if (time < 0) {
        // Not the player's press: Qt's word stands.
        m_last.reset();
        m_down.reset();
        return false;
    }
    m_down = time;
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

bool PageClickTimes::released()
{
#ifdef Q_OS_WASM
    const std::optional<double> down = std::exchange(m_down, std::nullopt);
    const double time = browserPointerTime(0);
    QWidget *popup = QApplication::activePopupWidget();
    // A list that the press opened ignores the lifting that comes within a double-click's time of it (a press,
    // a drag and a later lifting pick an entry).
    return down && time >= 0 && popup && popup != m_popupAtPress &&
           time - *down < QGuiApplication::styleHints()->mouseDoubleClickInterval();
#else
    return false;
#endif
}
