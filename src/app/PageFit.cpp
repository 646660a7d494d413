#include "app/PageFit.h"

#include <QApplication>
#include <QWidget>

#ifdef Q_OS_WASM
#include "ui/Placement.h"

#include <QEventLoop>
#include <QScreen>
#include <QSize>
#include <emscripten.h>

namespace {

// The page zooms out until a box of this size fits its screen (index.html); says whether it was zoomed anew.
// clang-format off
EM_JS(int, fitPage, (int width, int height), {
    return window.bidtallyPage && window.bidtallyPage.fit(width, height) ? 1 : 0;
});
// clang-format on

// The program's windows, message boxes and the splash; not its menus, lists and tooltips.
bool isWindow(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

} // namespace
#endif

PageFit::PageFit(QObject *parent)
    : QObject(parent)
{
#ifdef Q_OS_WASM
    if (QScreen *screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::geometryChanged, this, &PageFit::screenChanged);
#endif
}

void PageFit::fit(const QList<QWidget *> &windows, const QSize &reserve)
{
#ifdef Q_OS_WASM
    QSize box = reserve;
    for (QWidget *window : windows) {
        if (!window || !isWindow(window))
            continue;
        // Its frame, where it has one, is known once the browser's window system has the window, shown or not.
        window->winId();
        box = box.expandedTo(window->frameGeometry().size());
    }
    if (box.isEmpty())
        return;
    // The screen's new size, and the windows placed on it, before the browser draws them next.
    if (fitPage(box.width(), box.height()))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
#else
    Q_UNUSED(windows)
    Q_UNUSED(reserve)
#endif
}

void PageFit::screenChanged()
{
#ifdef Q_OS_WASM
    // A list or a menu that was open hangs where its control no longer is.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    // Every window stands in the middle again (the designed ones are placed there, the boxes over the main window,
    // which is there too), drawn anew at the scale the page now has.
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (!window->isVisible() || !isWindow(window))
            continue;
        centreOnScreen(window);
        window->update();
    }
#endif
}
