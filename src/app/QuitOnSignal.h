#pragma once

#include <QObject>

// While it lives, SIGTERM, SIGINT and SIGHUP quit the application's event loop in the ordinary way instead of
// ending the process on the spot. The signal handler only writes a byte to a pipe; the event loop reads it.
class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

private:
    void readSignal();
};
