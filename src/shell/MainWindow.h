#pragma once

#include "ui/ClipboardNotice.h"
#include "ui/Twips.h"

#include <QDateTime>
#include <QMainWindow>

#include <functional>

class HandCataloguePanel;
class QLabel;
class QTimer;
class ScoreSheetPanel;

// frmMain: the hand catalogue on the left, the score sheet on the right, the clipboard notice and the status
// bar below, File and Help menus above. The window has a fixed size.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    // The outer size the design gives the window, its frame, title and menu bars included. The window system
    // draws the frame, so the window's own size follows from its client area; this is the room to keep for it
    // before it is built.
    static constexpr QSize designedOuterSize() { return Twips::size(6975, 5910); }

    // Shows the window in the middle of the screen, the first control of the focus order focused.
    void showCentred();

    // Replaces the wall clock that the date and time panels read (for tests).
    void setClock(std::function<QDateTime()> now);

    HandCataloguePanel *handCatalogue() const { return m_handCatalogue; }
    ScoreSheetPanel *scoreSheet() const { return m_scoreSheet; }

public slots:
    // Shows the notice line at the foot of the window with what the last copy reported.
    void showNotice(const ClipboardNotice &notice);
    void openVornInfo();
    void openAbout();

private:
    void buildMenus();
    void buildStatusBar();
    void setFocusOrder();
    void updateClock();

    HandCataloguePanel *m_handCatalogue = nullptr;
    ScoreSheetPanel *m_scoreSheet = nullptr;
    QLabel *m_copyNotice = nullptr;
    QLabel *m_datePanel = nullptr;
    QLabel *m_timePanel = nullptr;
    QTimer *m_clockTimer = nullptr;
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };
};
