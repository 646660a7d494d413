#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Puts a top-level window in the middle of the screen it is on (its frame included where the window system
// reports one).
inline void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(available.center());
    window->move(frame.topLeft());
}
