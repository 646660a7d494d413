#pragma once

#include <QObject>

// In a browser on a touch screen: a tap on a window's close box closes the window, as a click does. The browser's
// window system draws the title bars and answers only a mouse on them. Elsewhere it does nothing.
class TouchTitleBars : public QObject {
    Q_OBJECT
public:
    explicit TouchTitleBars(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
