#include "scoresheet/ScoreSheetPanel.h"

#include "scoresheet/TextBox.h"
#include "scoresheet/logic/EntryCheck.h"
#include "ui/AccessibleText.h"
#include "ui/Announcer.h"
#include "ui/Clipboard.h"
#include "ui/Colours.h"
#include "ui/Keys.h"
#include "ui/Labels.h"
#include "ui/LineWidget.h"
#include "ui/MessagePrompter.h"
#include "ui/ScrollTogether.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>
#include <variant>

namespace {

// The designed rectangles below the grid, in twips of the frame.
constexpr QRect addGameButton = Twips::rect(200, 3850, 1200, 375);
constexpr QRect firstScoreLine = Twips::rect(1880, 3840, 1695, 400);
constexpr QRect gamesLine = Twips::rect(2280, 3820, 1320, 195);
constexpr QRect standingsLine = Twips::rect(1840, 4060, 2095, 195);
constexpr QRect leaderSquare = Twips::rect(1550, 4030, 255, 285);

// Room for the labels below the grid: up to the frame's border on the right; the games line and the standings
// line do not reach left past the button and the colour square.
constexpr int frameRight = Twips::px(4000) - 1;
constexpr int gamesLineLeft = addGameButton.left() + addGameButton.width() + 2;
constexpr int standingsLeft = leaderSquare.left() + leaderSquare.width() + 2;
constexpr int firstScoreLeft = firstScoreLine.left();

using ScoreSheet::Side;

// The side whose team leads, none while the two are level.
std::optional<Side> leadingSide(const ScoreSheet::Tally &tally)
{
    switch (tally.leader()) {
    case ScoreSheet::Leader::Left:
        return Side::Left;
    case ScoreSheet::Leader::Right:
        return Side::Right;
    case ScoreSheet::Leader::Tie:
        break;
    }
    return std::nullopt;
}

} // namespace

ScoreSheetPanel::ScoreSheetPanel(QWidget *parent)
    : QGroupBox(tr("Game Scoring Information"), parent)
    , m_prompter(std::make_unique<MessageBoxPrompter>(this))
    , m_clipboard(std::make_unique<Clipboard>())
    , m_announcer(new Announcer(this))
{
    setObjectName(QStringLiteral("fraScores"));

    buildLines();
    // Each step for both teams in turn: the controls stand in the designed order.
    for (void (TeamColumn::*step)(QWidget *) :
         {&TeamColumn::addName, &TeamColumn::addLists, &TeamColumn::addListCaptions, &TeamColumn::addTotals,
          &TeamColumn::addEntryCaptions, &TeamColumn::addEntry}) {
        for (TeamColumn &team : m_columns)
            (team.*step)(this);
    }
    m_listScrolling = new ScrollTogether(this);
    for (TeamColumn &team : m_columns) {
        for (QPlainTextEdit *list : team.lists())
            m_listScrolling->add(list);
        connect(team.nameBox(), &QLineEdit::textChanged, this, &ScoreSheetPanel::updateAccessibleNames);
        // The caption names the count with the team; a count picked while the list is closed is said.
        connect(team.bagsPicker(), &QComboBox::currentIndexChanged, this, &ScoreSheetPanel::updateAccessibleNames);
        QLabel *caption = team.bagsCaption();
        m_announcer->sayPicks(team.bagsPicker(), [caption] { return caption->accessibleName(); });
    }
    setEntryShown(false);
    buildFooter();
    updateAccessibleNames();

    connect(m_addGameButton, &QPushButton::clicked, this, &ScoreSheetPanel::addGameClicked);
}

ScoreSheetPanel::~ScoreSheetPanel() = default;

void ScoreSheetPanel::setPrompter(std::unique_ptr<MessagePrompter> prompter)
{
    if (prompter)
        m_prompter = std::move(prompter);
}

void ScoreSheetPanel::setClipboard(std::unique_ptr<Clipboard> clipboard)
{
    if (clipboard)
        m_clipboard = std::move(clipboard);
}

QList<QWidget *> ScoreSheetPanel::entryFocusChain() const
{
    QList<QWidget *> chain;
    for (const TeamColumn &team : m_columns)
        chain += team.entryBoxes();
    return chain << m_addGameButton;
}

QList<QWidget *> ScoreSheetPanel::tallyFocusChain() const
{
    QList<QWidget *> chain;
    for (const TeamColumn &team : m_columns)
        chain << team.nameBox();
    for (const TeamColumn &team : m_columns)
        chain += team.totals();
    for (const TeamColumn &team : m_columns) {
        for (QPlainTextEdit *list : team.lists())
            chain << list;
    }
    return chain << m_leadingTeam;
}

void ScoreSheetPanel::buildLines()
{
    new LineWidget(QStringLiteral("Line7"), 3920, 240, 80, 240, this);
    new LineWidget(QStringLiteral("Line1"), 80, 240, 80, 3200, this);
    new LineWidget(QStringLiteral("Line5"), 3920, 240, 3920, 3200, this);
    new LineWidget(QStringLiteral("Line4"), 80, 720, 3920, 720, this);
    new LineWidget(QStringLiteral("linScoreSep"), 2000, 240, 2000, 3200, this);
    new LineWidget(QStringLiteral("Line6"), 80, 3200, 3920, 3200, this);
    m_totalsFrame = {new LineWidget(QStringLiteral("linLeft"), 80, 3720, 80, 3200, this),
                     new LineWidget(QStringLiteral("linMiddle"), 2000, 3200, 2000, 3720, this),
                     new LineWidget(QStringLiteral("linRight"), 3920, 3200, 3920, 3720, this),
                     new LineWidget(QStringLiteral("linBottom"), 3920, 3720, 80, 3720, this)};
}

void ScoreSheetPanel::buildFooter()
{
    m_addGameButton = new QPushButton(tr("Enter Score"), this);
    m_addGameButton->setObjectName(QStringLiteral("cmdAddGame"));
    m_addGameButton->setGeometry(addGameButton);
    m_addGameButton->setToolTip(tr("Press me to enter/post game scores."));
    Keys::pressOnEnter(m_addGameButton);

    // The three labels below the grid keep their designed rectangles where their texts fit (Labels::placeFixed).
    m_firstScoreLine =
        Labels::add(this, QStringLiteral("lblFirstScore"), tr("Press the \"Enter Score\" button to record scores."),
                    QRect(), Labels::Fit::WordWrap);
    m_firstScoreLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_firstScoreLine->setAutoFillBackground(true);
    Labels::placeFixed(m_firstScoreLine, firstScoreLine, firstScoreLeft, frameRight);

    m_gamesEnteredLine =
        Labels::add(this, QStringLiteral("lblGamesEntered"), tr("99 games entered."), QRect(), Labels::Fit::Fixed);
    m_gamesEnteredLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Labels::placeFixed(m_gamesEnteredLine, gamesLine, gamesLineLeft, frameRight);
    m_gamesEnteredLine->hide();

    m_leadLine = Labels::add(this, QStringLiteral("lblWinningTeam"), tr("team is winning by 9,999,999."), QRect(),
                             Labels::Fit::Fixed);
    m_leadLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Labels::placeFixed(m_leadLine, standingsLine, standingsLeft, frameRight);
    m_leadLine->hide();

    m_leadingTeam = sheetTextBox(this, QStringLiteral("txtWinningTeam"), leaderSquare, QString());
    m_leadingTeam->setReadOnly(true);
    m_leadingTeam->hide();
}

void ScoreSheetPanel::updateAccessibleNames()
{
    AccessibleText::setName(m_leadingTeam, tr("Leading team colour"));
    for (TeamColumn &team : m_columns)
        team.updateAccessibleNames();
    updateAccessibleStandings();
}

void ScoreSheetPanel::updateAccessibleStandings()
{
    // The leader is shown by the colour of the square only: assistive technology hears its name instead.
    const std::optional<Side> leading = leadingSide(m_tally);
    const QString leader = leading ? column(*leading).name() : QString();
    const bool leads = m_tally.gamesEntered() > 0 && leading;
    // The standings line begins "team is winning by": the leader's name goes where the square stands.
    AccessibleText::setName(m_leadLine, leads ? tr("%1 %2").arg(leader, m_leadLine->text()) : m_leadLine->text());
    AccessibleText::setDescription(m_leadingTeam, leads ? tr("%1 team leads").arg(leader) : QString());

    // The button keeps the focus through a posting, and a screen reader reads it again as the question closes:
    // its description tells what the posting showed, the games line and the standings, before its tool tip.
    AccessibleText::setDescription(
        m_addGameButton,
        m_tally.gamesEntered() > 0
            ? tr("%1 %2 %3").arg(m_tally.gamesLine(), m_leadLine->accessibleName(), m_addGameButton->toolTip())
            : QString());
}

void ScoreSheetPanel::setEntryShown(bool shown)
{
    // The entry row lies over the totals row: one of the two is shown.
    for (const TeamColumn &team : m_columns) {
        for (QWidget *total : team.totals())
            total->setVisible(!shown);
    }
    for (LineWidget *line : m_totalsFrame)
        line->setVisible(!shown);
    for (const TeamColumn &team : m_columns) {
        for (QWidget *box : team.entryBoxes())
            box->setVisible(shown);
    }
    for (const TeamColumn &team : m_columns) {
        for (QWidget *caption : team.entryCaptions())
            caption->setVisible(shown);
    }
}

void ScoreSheetPanel::addGameClicked()
{
    if (m_tally.gamesEntered() == 0)
        m_firstScoreLine->hide();

    if (m_phase == Phase::ShowingTotals) {
        openEntry();
        return;
    }

    const TeamColumn &left = column(Side::Left);
    const TeamColumn &right = column(Side::Right);
    const ScoreSheet::EntryTexts entry{left.name(),        right.name(),         left.enteredScore(),
                                       left.enteredBags(), right.enteredScore(), right.enteredBags()};
    const ScoreSheet::CheckResult checked = ScoreSheet::checkEntry(entry);
    if (const auto *failure = std::get_if<ScoreSheet::CheckFailure>(&checked)) {
        // The entry stays open as it is.
        m_prompter->informThen(ScoreSheet::errorTitle(), failure->message,
                               failure->exclamation ? MessagePrompter::Icon::Exclamation : MessagePrompter::Icon::None,
                               [] {});
        return;
    }
    // The question is whether anything needs changing: Yes goes back to the entry, No posts the game. The
    // posting goes on when the answer comes (at once where the box waits for it).
    m_prompter->askYesNoThen(ScoreSheet::confirmTitle(), ScoreSheet::confirmQuestion(),
                             [this, game = std::get<ScoreSheet::GameScores>(checked)](bool keepEditing) {
                                 if (!keepEditing)
                                     postGame(game);
                             });
}

void ScoreSheetPanel::openEntry()
{
    m_phase = Phase::EnteringGame;
    m_addGameButton->setText(tr("Post Score"));
    const QStringList choices = ScoreSheet::bagChoices();
    for (TeamColumn &team : m_columns)
        team.offerBags(choices);
    setEntryShown(true);
    // The button keeps the focus under its new caption, which a screen reader does not hear by itself. Said
    // last, after the news of the entry showing, so that it is not lost among them.
    m_announcer->say(m_addGameButton->text());
}

void ScoreSheetPanel::postGame(const ScoreSheet::GameScores &game)
{
    m_phase = Phase::ShowingTotals;
    m_addGameButton->setText(tr("Enter Score"));
    const ScoreSheet::GameLines lines = m_tally.post(game);
    m_gamesEnteredLine->setText(m_tally.gamesLine());
    Labels::placeFixed(m_gamesEnteredLine, gamesLine, gamesLineLeft, frameRight);
    m_gamesEnteredLine->show();
    appendGameLines(lines);
    showTotals();
    showStandings();
    // The entry closes after the copy, or after the message that it failed has been answered.
    copyReport([this] { closeEntry(); });
}

void ScoreSheetPanel::appendGameLines(const ScoreSheet::GameLines &lines)
{
    for (TeamColumn &team : m_columns)
        team.appendScoreLine(lines.score(team.side()));
    for (TeamColumn &team : m_columns)
        team.appendBagsLine(lines.bags(team.side()));
    m_listScrolling->scrollToEnd(); // the newest game in view
}

void ScoreSheetPanel::showTotals()
{
    for (TeamColumn &team : m_columns)
        team.showTotals(m_tally);
}

void ScoreSheetPanel::showStandings()
{
    if (const std::optional<Side> leading = leadingSide(m_tally)) {
        m_leadingTeam->show();
        Colours::apply(m_leadingTeam, column(*leading).colour());
    } else {
        m_leadingTeam->hide();
    }
    m_leadLine->show();
    m_leadLine->setText(m_tally.standingsLine());
    updateAccessibleStandings();
    Labels::placeFixed(m_leadLine, standingsLine, standingsLeft, frameRight);
}

void ScoreSheetPanel::copyReport(const std::function<void()> &then)
{
    const QString report = m_tally.report(column(Side::Left).name(), column(Side::Right).name());
    if (!m_clipboard->putText(report)) {
        // Say plainly that the copy failed, and claim no copy in the notice line.
        m_prompter->informThen(ScoreSheet::errorTitle(), tr("The score report could not be copied to the clipboard."),
                               MessagePrompter::Icon::Exclamation, then);
        return;
    }
    emit noticeRequested(ClipboardNotice{tr("Score info is copied to the clipboard."),
                                         tr("You may paste this in the gameroom."), Colours::darkBlue});
    then();
}

void ScoreSheetPanel::closeEntry()
{
    for (TeamColumn &team : m_columns)
        team.clearEntry();
    setEntryShown(false);
}
