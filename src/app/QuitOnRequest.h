#pragma once

#include <QObject>

class QWinEventNotifier;

// While it lives on Windows, the program holds a named event object open (kernel object namespace of the
// user's session), by which its installer and uninstaller know that it runs; when one of them sets the event,
// the application's event loop quits in the ordinary way, as File, Exit does, so that the program's files can be
// replaced or removed. Elsewhere it does nothing: a package manager does not ask a running program to end.
class QuitOnRequest : public QObject {
    Q_OBJECT
public:
    // The event's name; the installer's script is given the same one (cmake/WindowsPackages.cmake).
    static const wchar_t *const eventName;

    explicit QuitOnRequest(QObject *parent = nullptr);
    ~QuitOnRequest() override;

signals:
    // Someone asked the program to end; run() connects it to QCoreApplication::quit.
    void requested();

private:
    void onRequest();

#ifdef Q_OS_WIN
    void *m_event = nullptr;
    QWinEventNotifier *m_notifier = nullptr;
#endif
};
