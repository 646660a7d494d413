#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

// A widget's accessible name and description, set only when they change. Qt tells every assistive technology of
// each setting, changed or not, and a screen reader handed a flood of events at once drops the ones it would have
// spoken.
namespace AccessibleText {

void setName(QWidget *widget, const QString &name);
void setDescription(QWidget *widget, const QString &description);

// Makes widget answer assistive technology through factory, whose interface for it has the given role. The
// factory is installed the first time. An interface Qt made while the widget was not yet whole (a base class
// that sets its text asks for one) is dropped, so that the next query goes to the factory. Call it from the end of
// the widget's own constructor.
void useInterface(QWidget *widget, QAccessible::InterfaceFactory factory, QAccessible::Role role);

} // namespace AccessibleText
