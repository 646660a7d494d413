#pragma once

#include "shell/ClipboardNotice.h"

#include <QGroupBox>

// fraVersion: the version selector and the hand list (being built).
class HandCataloguePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit HandCataloguePanel(QWidget *parent = nullptr);

signals:
    void noticeRequested(const ClipboardNotice &notice);
};
