#pragma once

#include <QString>

class QWidget;

// A widget's accessible name and description, set only when they change. Qt tells every assistive technology of
// each setting, changed or not, and a screen reader handed a flood of events at once drops the ones it would have
// spoken.
namespace AccessibleText {

void setName(QWidget *widget, const QString &name);
void setDescription(QWidget *widget, const QString &description);

} // namespace AccessibleText
