#pragma once

// Counts the events of one type that the objects it watches receive (an application-wide filter on qApp sees every
// object's events: only those sent to a watched object count).

#include <QEvent>
#include <QList>
#include <QObject>

class EventCounter : public QObject {
public:
    explicit EventCounter(QEvent::Type type, QObject *watched = nullptr)
        : m_type(type)
    {
        if (watched)
            watch(watched);
    }

    void watch(QObject *watched)
    {
        m_watched.append(watched);
        watched->installEventFilter(this);
    }

    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type && m_watched.contains(watched))
            ++count;
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    QList<QObject *> m_watched;
};
