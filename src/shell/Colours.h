#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// The program's designed colours, and the two ways its controls take them.
namespace Colours {

inline const QColor controlGrey{224, 224, 224}; // lists, selectors, totals
inline const QColor pictureGrey{192, 192, 192}; // the splash and the picture boxes
inline const QColor darkPurple{64, 0, 64};      // the splash's invitation, the hand notice, the copied hint
inline const QColor darkBlue{0, 0, 128};        // the score notice
inline const QColor darkRed{64, 0, 0};
inline const QColor leftTeam{0, 192, 192};
inline const QColor rightTeam{255, 128, 0};

// The colour a label or frame writes its text in.
inline void setText(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The background of a text box, list or drop-down list.
inline void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
}

// The background of a window, label or picture, filled behind its contents.
inline void setFill(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace Colours
