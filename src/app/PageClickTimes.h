#pragma once

#include <QObject>
#include <QPointF>

#include <optional>

class QMouseEvent;
class QWindow;

// In a browser: a double-click, or a double tap, is told from the times the browser gave the two presses and their
// places, which are the player's. Qt's platform stamps a press when the page gets round to it, so two quick clicks
// on a page still busy with the first (drawing what it did) reached the program as two single ones; and Qt makes
// two taps at one place a double tap however far apart they come. Elsewhere it does nothing.
class PageDoubleClicks : public QObject {
    Q_OBJECT
public:
    explicit PageDoubleClicks(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pressed(QWindow *window, const QMouseEvent &press);

    struct Press {
        double time = 0; // the browser's stamp, in milliseconds
        QPointF global;
        Qt::MouseButton button = Qt::NoButton;
        bool touch = false;
    };
    std::optional<Press> m_last;    // the last press, which a quick second one at its place makes a double-click
    bool m_sending = false;         // sending a press or a double-click of its own
    bool m_dropDoubleClick = false; // the one Qt makes of the press it has just sent is none
};
