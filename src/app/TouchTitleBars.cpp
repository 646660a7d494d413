/*
 * Filters the whole application's events for touch presses, double-clicks and releases at the
 * right end of a top-level window's title bar, and closes the window on the release.
 */
#include "app/TouchTitleBars.h"

#include <QApplication>

#ifdef Q_OS_WASM
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

namespace {

// The close box: the last square of the title bar, which stands above the window's client area.
constexpr int closeBoxWidth = 24;

bool onCloseBox(const QWidget *window, const QPoint &at)
{
    // Positions count from the client area's corner, so the title bar has negative y: with the
    // client top at 130 and the frame top at 100, y from -30 to -1 matches. Where the two tops
    // coincide, nothing does.
    const int titleTop = window->geometry().top() - window->frameGeometry().top();
    return at.y() < 0 && at.y() >= -titleTop && at.x() >= window->width() - closeBoxWidth &&
           at.x() < window->width() + 4;
}

} // namespace
#endif

TouchTitleBars::TouchTitleBars(QObject *parent)
    : QObject(parent)
{
#ifdef Q_OS_WASM
    qApp->installEventFilter(this);
#endif
}

bool TouchTitleBars::eventFilter(QObject *watched, QEvent *event)
{
#ifdef Q_OS_WASM
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick) &&
        watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
        auto *window = static_cast<QWidget *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointingDevice *device = mouse->pointingDevice();
        if (device && device->type() == QInputDevice::DeviceType::TouchScreen &&
            window->windowFlags().testFlag(Qt::WindowCloseButtonHint) &&
            onCloseBox(window, mouse->position().toPoint())) {
            // The release is tested by its own position, so a finger lifted elsewhere closes
            // nothing.
            if (type == QEvent::MouseButtonRelease)
                window->close();
            return true;
        }
    }
#else
    Q_UNUSED(watched)
    Q_UNUSED(event)
#endif
    return QObject::eventFilter(watched, event);
}
