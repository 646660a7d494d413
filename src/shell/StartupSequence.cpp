#include "StartupSequence.h"

#include "MainWindow.h"
#include "Module1.h"
#include "SplashScreen.h"

StartupSequence::StartupSequence(std::chrono::milliseconds wait, QObject *parent)
    : QObject(parent)
    , m_wait(wait)
{
    m_waitTimer.setSingleShot(true);
    m_waitTimer.setTimerType(Qt::PreciseTimer); // monotonic: a change of the wall clock cannot stretch it
    connect(&m_waitTimer, &QTimer::timeout, this, &StartupSequence::endWait);
}

StartupSequence::~StartupSequence() = default;

void StartupSequence::start()
{
    // The splash is created with the flags as they stand at program start, so it invites "to begin".
    m_splash = new SplashScreen;
    m_splash->setAttribute(Qt::WA_DeleteOnClose);
    m_splash->setAttribute(Qt::WA_QuitOnClose, false);
    connect(m_splash, &SplashScreen::clicked, this, [this] {
        if (Module1::blnSplashClicked)
            endWait();
    });
    // Closed some other way (the window system's close request): the wait is over all the same, or the program
    // would go on with no window at all.
    connect(m_splash, &QDialog::finished, this, &StartupSequence::endWait);
    m_splash->show();
    m_splash->repaint();
    emit splashShown();

    // Built hidden. A click queued meanwhile is seen in the wait's first pass.
    m_mainWindow = new MainWindow;

    Module1::blnSplashClicked = false;
    Module1::blnSplashFromAbout = false;
    m_waiting = true;
    m_waitTimer.start(m_wait);
    // Showing a splash lets the window system deliver what is pending, so a click can already have been taken
    // before the wait began: it ends the wait in its first pass, as a queued one does.
    if (m_endedEarly) {
        Module1::blnSplashClicked = m_clickedEarly;
        QTimer::singleShot(0, this, &StartupSequence::endWait);
    }
}

void StartupSequence::endWait()
{
    if (!m_waiting) {
        m_endedEarly = true;
        m_clickedEarly = m_clickedEarly || Module1::blnSplashClicked;
        return;
    }
    if (!m_splash)
        return; // already ended: further clicks or a late time-out change nothing
    m_waitTimer.stop();
    m_splash->disconnect(this);
    m_splash->close();
    m_splash = nullptr;
    m_mainWindow->showCentred();
    emit finished();
}
