#pragma once

#include "scoresheet/TeamColumn.h"
#include "scoresheet/logic/Tally.h"
#include "ui/ClipboardNotice.h"

#include <QGroupBox>
#include <QList>
#include <QRect>

#include <array>
#include <functional>
#include <memory>

class Announcer;
class Clipboard;
class MessagePrompter;
class LineWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class ScrollTogether;

// fraScores: the score sheet. One button drives it in two phases: "Enter Score" opens the entry boxes of both
// teams, "Post Score" checks the entry, asks for confirmation and posts the game to the running lists, the
// totals and the standings, and puts the score report on the clipboard.
class ScoreSheetPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ScoreSheetPanel(QWidget *parent = nullptr);
    ~ScoreSheetPanel() override;

    // Replaces the message boxes (for tests); the panel owns the prompter.
    void setPrompter(std::unique_ptr<MessagePrompter> prompter);
    // Replaces the system clipboard (for tests); the panel owns it.
    void setClipboard(std::unique_ptr<Clipboard> clipboard);

    // The panel's controls in their focus order: the game entry and the button, then the names, totals,
    // running lists and the colour square.
    QList<QWidget *> entryFocusChain() const;
    QList<QWidget *> tallyFocusChain() const;

    // Idle with the totals shown, or a game's entry open.
    enum class Phase { ShowingTotals, EnteringGame };
    Phase phase() const { return m_phase; }

    const ScoreSheet::Tally &tally() const { return m_tally; }

signals:
    // A copy to the clipboard happened; the main window shows the notice.
    void noticeRequested(const ClipboardNotice &notice);

private:
    TeamColumn &column(ScoreSheet::Side side) { return m_columns[side == ScoreSheet::Side::Left ? 0 : 1]; }
    void buildLines();
    void buildFooter();
    void updateAccessibleNames();
    void updateAccessibleStandings();

    // The button's handler: opens the entry when idle, else checks, confirms and posts.
    void addGameClicked();
    void openEntry();
    void postGame(const ScoreSheet::GameScores &game);
    void appendGameLines(const ScoreSheet::GameLines &lines);
    void showTotals();
    void showStandings();
    // Copies the report and says so, then goes on with `then`.
    void copyReport(const std::function<void()> &then);
    void closeEntry();
    void setEntryShown(bool shown);

    Phase m_phase = Phase::ShowingTotals;
    ScoreSheet::Tally m_tally;
    std::unique_ptr<MessagePrompter> m_prompter;
    std::unique_ptr<Clipboard> m_clipboard;
    // What changes where the focus is not, said to assistive technology.
    Announcer *m_announcer = nullptr;
    // The left and the right team's column, in the order of ScoreSheet::Side.
    std::array<TeamColumn, 2> m_columns{TeamColumn(ScoreSheet::Side::Left), TeamColumn(ScoreSheet::Side::Right)};
    // The four running lists, one line a game, scroll together.
    ScrollTogether *m_listScrolling = nullptr;

    QPushButton *m_addGameButton = nullptr;
    QLabel *m_firstScoreLine = nullptr;
    QLabel *m_gamesEnteredLine = nullptr;
    QLabel *m_leadLine = nullptr;
    QLineEdit *m_leadingTeam = nullptr;
    // linLeft, linMiddle, linRight and linBottom: the frame of the totals row, hidden with it.
    QList<LineWidget *> m_totalsFrame;
};
