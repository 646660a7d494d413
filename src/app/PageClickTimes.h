#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <optional>

class QMouseEvent;
class QWidget;
class QWindow;

// In a browser: what Qt tells from the times of presses and releases is told from the times the browser gave them,
// which are the player's. Qt's platform stamps an event when the page gets round to it, so on a page still busy
// with a click or a tap (drawing what it did):
// - a double-click, or a double tap, is told from the two presses' times and places: two quick clicks reached the
//   program as two single ones, and Qt made two taps at one place a double tap however far apart they came;
// - the finger or button lifted at once from a press that opened a list stays off it, as Qt leaves it on a page
//   that keeps up: late, Qt took it for a pick of the entry under it, which closed the list at once.
// Elsewhere it does nothing.
class PageClickTimes : public QObject {
    Q_OBJECT
public:
    explicit PageClickTimes(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pressed(QWindow *window, const QMouseEvent &press);
    bool released();

    struct Press {
        double time = 0; // the browser's stamp, in milliseconds
        QPointF global;
        Qt::MouseButton button = Qt::NoButton;
        bool touch = false;
    };
    std::optional<Press> m_last;      // the last press, which a quick second one at its place makes a double-click
    std::optional<double> m_down;     // the browser's stamp of the press not yet released
    QPointer<QWidget> m_popupAtPress; // the list (or menu) that was up before that press
    bool m_sending = false;           // sending a press or a double-click of its own
    bool m_dropDoubleClick = false;   // the one Qt makes of the press it has just sent is none
};
