#pragma once

#include "MainWindow.h"
#include "SplashScreen.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <memory>

// Shows the splash screen, builds the main window behind it, and waits on a timer (never a busy loop) until
// the wait has run out or the splash has been clicked, whichever comes first; then the splash goes and the
// main window is shown.
class StartupSequence : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultWait{5000};

    explicit StartupSequence(std::chrono::milliseconds wait = defaultWait, QObject *parent = nullptr);
    ~StartupSequence() override;

    // Runs the steps up to the wait and returns; the wait ends inside the event loop.
    void start();

    MainWindow *mainWindow() const { return m_mainWindow; }
    SplashScreen *splash() const { return m_splash; }
    bool isWaiting() const { return m_waitTimer.isActive(); }

signals:
    // The splash is on screen and painted; the main window is about to be built.
    void splashShown();
    // The splash has closed and the main window is shown.
    void finished();

private:
    void endWait();

    std::chrono::milliseconds m_wait;
    QPointer<SplashScreen> m_splash;
    QPointer<MainWindow> m_mainWindow;
    QTimer m_waitTimer;
    bool m_waiting = false;
    // The splash was clicked or closed before the wait began.
    bool m_endedEarly = false;
    bool m_clickedEarly = false;
};
