#pragma once

// Answers the next modal message box: the press that opens one blocks in the box's own event loop, so the answer
// is armed before it, on a timer that polls for the box. It gives up at its deadline, so that a box that never
// comes leaves no timer behind to answer some later, unrelated box.

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTimer>

#include <functional>

inline void answerNextMessageBox(std::function<void(QMessageBox *)> answer, int limitMs = 10000)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    const QDeadlineTimer deadline(limitMs);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, deadline] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box && !deadline.hasExpired())
            return;
        timer->stop();
        timer->deleteLater();
        if (box)
            answer(box);
        else
            qWarning("no message box came to be answered");
    });
    timer->start();
}
