#pragma once

#include <QColor>
#include <QWidget>

// A drawn line between two points given in twips of the parent, like the line controls of the designed
// windows. It takes no focus and no mouse input.
class LineWidget : public QWidget {
    Q_OBJECT
public:
    LineWidget(const QString &objectName, int x1, int y1, int x2, int y2, QWidget *parent, int widthPx = 1,
               QColor colour = QColor());

    // The colour it is drawn in: its own, or the window-text colour.
    QColor colour() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_widthPx;
    QColor m_colour;
    bool m_horizontal;
};
