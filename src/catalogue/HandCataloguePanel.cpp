#include "HandCataloguePanel.h"

HandCataloguePanel::HandCataloguePanel(QWidget *parent)
    : QGroupBox(tr("Version and Hands List"), parent)
{
    setObjectName(QStringLiteral("fraVersion"));
}
