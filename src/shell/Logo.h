#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// The logo picture (the king of spades in front of face-down cards) at its designed rectangle, sharp at the
// screen's scale, named for assistive technology. The splash and the information dialog show it.
QLabel *addLogo(QWidget *parent, const QString &objectName, const QRect &rect);
