#include "scoresheet/TextBox.h"

#include <QLineEdit>

QLineEdit *sheetTextBox(QWidget *parent, const QString &objectName, const QRect &rect, const QString &toolTip)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setGeometry(rect);
    box->setAlignment(Qt::AlignCenter);
    // The cursor starts out nowhere: the first focus would move it to the start, and a screen reader hearing of
    // that move before the focus takes the box as focused already and says nothing of it.
    box->setCursorPosition(0);
    if (!toolTip.isEmpty())
        box->setToolTip(toolTip);
    return box;
}
