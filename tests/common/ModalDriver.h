#pragma once

// Drives modal windows opened with exec(), which block the test: a repeating timer waits until the expected
// window is the active modal widget and then runs the next step on it. Each step runs from a fresh timer shot,
// so a step may itself open another modal window and the driver keeps polling inside that window's loop.
// If the steps have not all run within the time limit, every open modal dialog is closed so the test can fail
// instead of hanging.

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>

class ModalDriver : public QObject {
public:
    using Action = std::function<void(QWidget *)>;

    explicit ModalDriver(int limitMs = 5000)
        : m_limitMs(limitMs)
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
    }

    // When the active modal widget has this object name, run action on it.
    ModalDriver &then(const QString &objectName, Action action)
    {
        m_steps.push_back({objectName, std::move(action)});
        return *this;
    }

    void start()
    {
        m_deadline.setRemainingTime(m_limitMs);
        m_timer.start();
    }

    bool allStepsRan() const { return m_steps.empty() && !m_busy; }
    bool timedOut() const { return m_timedOut; }
    // The object name of the window the driver was waiting for when it gave up.
    QString waitingFor() const { return m_steps.empty() ? QString() : m_steps.front().objectName; }

private:
    struct Step {
        QString objectName;
        Action action;
    };

    void poll()
    {
        if (m_deadline.hasExpired()) {
            m_timedOut = true;
            m_timer.stop();
            while (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->done(QDialog::Rejected);
            return;
        }
        if (m_busy)
            return;
        if (m_steps.empty()) {
            m_timer.stop();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != m_steps.front().objectName || !modal->isVisible())
            return;
        Action action = std::move(m_steps.front().action);
        m_steps.pop_front();
        m_busy = true;
        QTimer::singleShot(0, modal, [this, modal, action] {
            m_busy = false;
            action(modal);
        });
    }

    int m_limitMs;
    QTimer m_timer;
    QDeadlineTimer m_deadline;
    std::deque<Step> m_steps;
    bool m_busy = false;
    bool m_timedOut = false;
};
