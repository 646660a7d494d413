#pragma once

#include "shell/ClipboardNotice.h"

#include <QGroupBox>

// fraScores: the score sheet (being built).
class ScoreSheetPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ScoreSheetPanel(QWidget *parent = nullptr);

signals:
    void noticeRequested(const ClipboardNotice &notice);
};
