#pragma once

#include <QList>
#include <QObject>
#include <QSize>

class QWidget;

// In a browser: the program's windows stand whole on the page's screen, however small (a phone's), scaled as one
// picture. The page is shown zoomed out until the largest of the designed windows fits, and drawn at the phone's
// own resolution; the windows keep their designed rectangles. When the screen changes (the phone turned), the
// windows are placed in its middle again and drawn anew at its scale. Elsewhere it does nothing.
class PageFit : public QObject {
    Q_OBJECT
public:
    explicit PageFit(QObject *parent = nullptr);

    // Asks the page to show these windows whole, each with the frame drawn around it, and a window of the size
    // reserve (not built yet) as well.
    void fit(const QList<QWidget *> &windows, const QSize &reserve = QSize());

private:
    void screenChanged();
};
