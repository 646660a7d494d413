/*
 * Compares before each write so that unchanged text raises no event, and swaps a widget's cached
 * accessible interface for one from a given factory.
 */
#include "ui/AccessibleText.h"

#include <QWidget>

#include <set>

namespace AccessibleText {

void setName(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void setDescription(QWidget *widget, const QString &description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

void useInterface(QWidget *widget, QAccessible::InterfaceFactory factory, QAccessible::Role role)
{
    static std::set<QAccessible::InterfaceFactory> installed;
    if (installed.insert(factory).second)
        QAccessible::installFactory(factory);
    // The query caches what it makes, so an interface with another role would otherwise keep
    // answering; one with the right role stays.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget); made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace AccessibleText
