#pragma once

// The hand panel as the main window holds it: at its designed place in a window of the main window's client
// size, with the flash of the test (none: the panel's own), shown. The caller owns the window (and with it the panel).

#include "catalogue/HandCataloguePanel.h"
#include "ui/Twips.h"

#include <QWidget>

#include <chrono>
#include <optional>

struct HandPanelWindow {
    QWidget *window = nullptr;
    HandCataloguePanel *panel = nullptr;
};

inline HandPanelWindow showHandPanel(std::optional<std::chrono::milliseconds> flash)
{
    HandPanelWindow made;
    made.window = new QWidget;
    made.window->resize(Twips::size(6870, 4875));
    made.panel = new HandCataloguePanel(made.window);
    made.panel->setGeometry(Twips::rect(80, 120, 2620, 4695));
    if (flash)
        made.panel->setFlashInterval(*flash);
    made.window->show();
    return made;
}
