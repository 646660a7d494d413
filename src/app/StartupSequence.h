#pragma once

#include "shell/MainWindow.h"
#include "shell/SplashScreen.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

// Shows the splash screen, builds the main window behind it, and waits on a timer (never a busy loop) until the
// wait has run out or the splash has been clicked, whichever comes first; then the splash goes and the main
// window is shown. Whatever ends the splash (a click, a key, the window system closing it) and whenever (while
// the main window is still being built, or during the wait), the main window is shown exactly once.
class StartupSequence : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultWait{5000};

    enum class State {
        NotStarted,
        Building, // the splash is up, the main window being built
        Waiting,  // the main window is built, the splash waits for its time or a click
        Done,     // the splash is gone, the main window shown
    };
    Q_ENUM(State)

    explicit StartupSequence(std::chrono::milliseconds wait = defaultWait, QObject *parent = nullptr);
    ~StartupSequence() override;

    // Runs the steps up to the wait and returns; the wait ends inside the event loop.
    void start();

    State state() const { return m_state; }
    MainWindow *mainWindow() const { return m_mainWindow; }
    SplashScreen *splash() const { return m_splash; }

signals:
    // The splash is on screen and painted; the main window is about to be built.
    void splashShown();
    // The splash has been handed to the screen: at once on a desktop, where painting it drew it; in the browser,
    // once the browser has drawn the frame that shows it. The main window is built next.
    void splashPresented();
    // The main window has been built, hidden; the wait begins unless the splash has ended already.
    void mainWindowBuilt();
    // The splash has closed and the main window is shown.
    void finished();

private:
    // The splash was clicked, or closed by someone else: the wait ends now, or at its first pass while the main
    // window is still being built.
    void splashEnded();
    // Builds the main window, hidden, and starts the wait.
    void buildMainWindow();
#ifdef Q_OS_WASM
    // Starts m_frameTimer once the browser has drawn its next frame and begun the one after.
    void afterNextFrame();
#endif
    void finish();

    std::chrono::milliseconds m_wait;
    State m_state = State::NotStarted;
    // The splash ended while the main window was being built.
    bool m_endedWhileBuilding = false;
    QPointer<SplashScreen> m_splash;
    QPointer<MainWindow> m_mainWindow;
    QTimer m_waitTimer;
#ifdef Q_OS_WASM
    // Builds the main window once the browser has drawn the splash.
    QTimer m_frameTimer;
    long m_frameRequest = 0;
#endif
};
