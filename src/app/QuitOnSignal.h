#pragma once

#include <QObject>

class QSocketNotifier;

// While it lives, SIGTERM, SIGINT and SIGHUP quit the application's event loop in the ordinary way instead of
// ending the process on the spot. The signal handler only writes a byte to a pipe; the event loop reads it.
class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

    // The signal that arrived last, 0 before any.
    int lastSignal() const { return m_lastSignal; }

signals:
    void signalled(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
    int m_lastSignal = 0;
};
