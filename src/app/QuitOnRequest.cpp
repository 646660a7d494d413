#include "app/QuitOnRequest.h"

#ifdef Q_OS_WIN
#include <QWinEventNotifier>

#include <qt_windows.h>
#endif

// BIDTALLY_QUIT_EVENT comes from src/app/CMakeLists.txt, which hands the same name to the installer.
const wchar_t *const QuitOnRequest::eventName = L"Local\\" BIDTALLY_QUIT_EVENT;

QuitOnRequest::QuitOnRequest(QObject *parent)
    : QObject(parent)
{
#ifdef Q_OS_WIN
    // Every running copy shares the one event. It resets itself: each request ends one copy, and the installer
    // sets it again while any copy runs, so that no request lingers for a copy started later.
    const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, eventName);
    if (event == nullptr)
        return;
    m_event = event;
    m_notifier = new QWinEventNotifier(event, this);
    connect(m_notifier, &QWinEventNotifier::activated, this, &QuitOnRequest::onRequest);
#endif
}

QuitOnRequest::~QuitOnRequest()
{
#ifdef Q_OS_WIN
    delete m_notifier;
    if (m_event != nullptr)
        CloseHandle(static_cast<HANDLE>(m_event));
#endif
}

void QuitOnRequest::onRequest()
{
    emit requested();
}
