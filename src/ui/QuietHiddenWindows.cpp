/*
 * Filters accessibility events through a handler that the constructor installs and the destructor
 * replaces with the former one. The handler is static and has no object, so it finds the former
 * one through a file-level pointer.
 */
#include "ui/QuietHiddenWindows.h"

#include <QAccessibleEvent>
#include <QWidget>

namespace {

QAccessible::UpdateHandler previousHandler = nullptr;
bool installed = false;

bool inHiddenWindow(QAccessibleEvent *event)
{
    const QAccessibleInterface *iface = event->accessibleInterface();
    // Climbs to the nearest widget, whose window decides; with no widget in the parent chain the
    // event counts as shown.
    for (QObject *object = iface ? iface->object() : event->object(); object; object = object->parent()) {
        if (const auto *widget = qobject_cast<QWidget *>(object))
            return !widget->window()->isVisible();
    }
    return false;
}

} // namespace

QuietHiddenWindows::QuietHiddenWindows()
    : m_previous(QAccessible::installUpdateHandler(&QuietHiddenWindows::update))
{
    Q_ASSERT(!installed);
    previousHandler = m_previous;
    installed = true;
}

QuietHiddenWindows::~QuietHiddenWindows()
{
    QAccessible::installUpdateHandler(m_previous);
    previousHandler = nullptr;
    installed = false;
}

void QuietHiddenWindows::update(QAccessibleEvent *event)
{
    if (inHiddenWindow(event))
        return;
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    // Qt's own way to the platform's bridge, which it takes when no handler is installed: taken for this one event.
    QAccessible::installUpdateHandler(nullptr);
    // Were update still installed here, this call would come back to it without end.
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&QuietHiddenWindows::update);
}
