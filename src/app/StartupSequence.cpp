#include "app/StartupSequence.h"

#include "shell/MainWindow.h"
#include "shell/SplashScreen.h"
#include "ui/QuietHiddenWindows.h"

#ifdef Q_OS_WASM
#include <emscripten/html5.h>
#endif

StartupSequence::StartupSequence(std::chrono::milliseconds wait, QObject *parent)
    : QObject(parent)
    , m_wait(wait)
{
    m_waitTimer.setSingleShot(true);
    m_waitTimer.setTimerType(Qt::PreciseTimer); // monotonic: a change of the wall clock cannot stretch it
    connect(&m_waitTimer, &QTimer::timeout, this, &StartupSequence::finish);
#ifdef Q_OS_WASM
    // A timer of its own (not a posted call, which the browser's event dispatcher runs at once, in the frame).
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setInterval(0);
    connect(&m_frameTimer, &QTimer::timeout, this, &StartupSequence::buildMainWindow);
#endif
}

StartupSequence::~StartupSequence()
{
#ifdef Q_OS_WASM
    if (m_frameRequest)
        emscripten_cancel_animation_frame(m_frameRequest);
#endif
    // The event loop may end without the main window being closed (a quit on a signal): it goes with us.
    delete m_splash;
    delete m_mainWindow;
}

void StartupSequence::start()
{
    if (m_state != State::NotStarted)
        return;
    m_state = State::Building;

    m_splash = new SplashScreen(SplashScreen::Mode::Startup);
    m_splash->setAttribute(Qt::WA_DeleteOnClose);
    m_splash->setAttribute(Qt::WA_QuitOnClose, false);
    connect(m_splash, &SplashScreen::clicked, this, &StartupSequence::splashEnded);
    // Closed some other way (the window system's close request): the wait is over all the same, or the program
    // would go on with no window at all.
    connect(m_splash, &QDialog::finished, this, &StartupSequence::splashEnded);
    // A splash being destroyed is no splash any more: forget it first (QWidget says so from its own destructor,
    // while the pointer to it still looks alive), then end the wait.
    connect(m_splash, &QObject::destroyed, this, [this] {
        m_splash = nullptr;
        splashEnded();
    });
    m_splash->show();
    m_splash->repaint();
    emit splashShown();
#ifdef Q_OS_WASM
    // The browser draws the splash only once the program has returned to it: building the main window first
    // would keep the splash off the screen as long as that takes.
    afterNextFrame();
#else
    buildMainWindow();
#endif
}

#ifdef Q_OS_WASM
// The browser draws the program's windows in an animation frame, once the program has handed control back to it.
// This frame callback comes after the one that draws them (callbacks run in the order asked for); the next
// frame's callback, once the browser has put the first one on the screen and begun another, starts a timer that
// fires after that frame too is done.
void StartupSequence::afterNextFrame()
{
    m_frameRequest = emscripten_request_animation_frame(
        [](double, void *context) -> EM_BOOL {
            auto *sequence = static_cast<StartupSequence *>(context);
            sequence->m_frameRequest = emscripten_request_animation_frame(
                [](double, void *context) -> EM_BOOL {
                    auto *sequence = static_cast<StartupSequence *>(context);
                    sequence->m_frameRequest = 0;
                    sequence->m_frameTimer.start();
                    return EM_FALSE;
                },
                sequence);
            return EM_FALSE;
        },
        this);
}
#endif

void StartupSequence::buildMainWindow()
{
    emit splashPresented();

    // Built hidden. Showing and painting the splash can already have delivered a click or a close. The build says
    // nothing to assistive technology: a screen reader reads the splash now, not after the last of the hidden
    // window's changes, and meets the main window when it shows.
    {
        QuietHiddenWindows quiet;
        m_mainWindow = new MainWindow;
        emit mainWindowBuilt();
    }

    if (m_state != State::Building)
        return; // a handler of the signals above ended it all
    m_state = State::Waiting;
    if (m_endedWhileBuilding) {
        // Seen in the wait's first pass, as a click queued while the main window was built would be.
        QTimer::singleShot(0, this, &StartupSequence::finish);
        return;
    }
    m_waitTimer.start(m_wait);
}

void StartupSequence::splashEnded()
{
    switch (m_state) {
    case State::NotStarted:
    case State::Done:
        return; // further clicks, or the splash's own closing at the end, change nothing
    case State::Building:
        m_endedWhileBuilding = true;
        return;
    case State::Waiting:
        finish();
        return;
    }
}

void StartupSequence::finish()
{
    if (m_state != State::Waiting)
        return;
    m_state = State::Done;
    m_waitTimer.stop();
    if (m_splash) {
        m_splash->disconnect(this);
        m_splash->close();
    }
    m_mainWindow->showCentred();
    emit finished();
}
