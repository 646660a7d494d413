#pragma once

#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;

// A one-line box of the score sheet at its designed rectangle (pixels), its text centred, with its tool tip when
// one is given.
QLineEdit *sheetTextBox(QWidget *parent, const QString &objectName, const QRect &rect, const QString &toolTip);
