#include "ScoreSheetPanel.h"

ScoreSheetPanel::ScoreSheetPanel(QWidget *parent)
    : QGroupBox(tr("Game Scoring Information"), parent)
{
    setObjectName(QStringLiteral("fraScores"));
}
