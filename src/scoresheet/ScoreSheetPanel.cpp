#include "scoresheet/ScoreSheetPanel.h"

#include "scoresheet/logic/EntryCheck.h"
#include "ui/AccessibleText.h"
#include "ui/Announcer.h"
#include "ui/Clipboard.h"
#include "ui/Colours.h"
#include "ui/Fonts.h"
#include "ui/Keys.h"
#include "ui/Labels.h"
#include "ui/LineWidget.h"
#include "ui/MessagePrompter.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>
#include <variant>

namespace {

// Room for the labels below the grid: up to the frame's border on the right; the games line and the standings
// line do not reach left past the button and the colour square.
constexpr int frameRight = Twips::px(4000) - 1;
constexpr int gamesLineLeft = Twips::px(200 + 1200) + 2;
constexpr int standingsLeft = Twips::px(1550 + 255) + 2;
constexpr int firstScoreLeft = Twips::px(1880);

// A label sized to fit its caption at the designed top-left corner.
QLabel *fittedLabel(QWidget *parent, const QString &objectName, const QString &text, int left, int top)
{
    return Labels::add(parent, objectName, text, QRect(Twips::point(left, top), QSize()), Labels::Fit::ToText);
}

QLineEdit *textBox(QWidget *parent, const QString &objectName, const QRect &rect, const QString &toolTip)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setGeometry(rect);
    box->setAlignment(Qt::AlignCenter);
    // The cursor starts out nowhere: the first focus would move it to the start, and a screen reader hearing of
    // that move before the focus takes the box as focused already and says nothing of it.
    box->setCursorPosition(0);
    if (!toolTip.isEmpty())
        box->setToolTip(toolTip);
    return box;
}

QPlainTextEdit *runningList(QWidget *parent, const QString &objectName, const QRect &rect, Qt::Alignment alignment,
                            const QString &toolTip)
{
    auto *list = new QPlainTextEdit(parent);
    list->setObjectName(objectName);
    list->setGeometry(rect);
    list->setReadOnly(true);
    list->setTabChangesFocus(true);
    list->setUndoRedoEnabled(false);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption option = list->document()->defaultTextOption();
    option.setAlignment(alignment);
    list->document()->setDefaultTextOption(option);
    Colours::apply(list, Colours::Role::Control);
    list->setToolTip(toolTip);
    return list;
}

QComboBox *bagPicker(QWidget *parent, const QString &objectName, const QRect &rect, const QString &toolTip)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    combo->setEditable(false);
    combo->setGeometry(rect);
    combo->setToolTip(toolTip);
    return combo;
}

// Appends one line to a running list without rewriting what it already holds; every line ends in a line break.
void appendLine(QPlainTextEdit *list, const QString &line)
{
    QTextCursor cursor(list->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(line + QLatin1Char('\n'));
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
    buildTeamNames();
    buildLists();
    buildTotals();
    buildEntry();
    buildFooter();
    syncListScrolling();
    updateAccessibleNames();

    connect(m_cmdAddGame, &QPushButton::clicked, this, &ScoreSheetPanel::cmdAddGameClicked);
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
    return {m_txtScoreLeft, m_cmbBagsLeft, m_txtScoreRight, m_cmbBagsRight, m_cmdAddGame};
}

QList<QWidget *> ScoreSheetPanel::tallyFocusChain() const
{
    return {m_leftName,           m_rightName,         m_txtTotalScoreLeft, m_txtTotalBagsLeft,
            m_txtTotalScoreRight, m_txtTotalBagsRight, m_txtScoreListLeft,  m_txtBagsListLeft,
            m_txtScoreListRight,  m_txtBagsListRight,  m_txtWinningTeam};
}

void ScoreSheetPanel::buildLines()
{
    new LineWidget(QStringLiteral("Line7"), 3920, 240, 80, 240, this);
    new LineWidget(QStringLiteral("Line1"), 80, 240, 80, 3200, this);
    new LineWidget(QStringLiteral("Line5"), 3920, 240, 3920, 3200, this);
    new LineWidget(QStringLiteral("Line4"), 80, 720, 3920, 720, this);
    new LineWidget(QStringLiteral("linScoreSep"), 2000, 240, 2000, 3200, this);
    new LineWidget(QStringLiteral("Line6"), 80, 3200, 3920, 3200, this);
    m_linLeft = new LineWidget(QStringLiteral("linLeft"), 80, 3720, 80, 3200, this);
    m_linMiddle = new LineWidget(QStringLiteral("linMiddle"), 2000, 3200, 2000, 3720, this);
    m_linRight = new LineWidget(QStringLiteral("linRight"), 3920, 3200, 3920, 3720, this);
    m_linBottom = new LineWidget(QStringLiteral("linBottom"), 3920, 3720, 80, 3720, this);
}

void ScoreSheetPanel::buildTeamNames()
{
    const QString tip = tr("You can change this to the actual team name.");
    m_leftName = textBox(this, QStringLiteral("txtTeamVara"), Twips::rect(440, 360, 1200, 285), tip);
    m_leftName->setText(tr("Vara"));
    Colours::apply(m_leftName, Colours::Role::LeftTeam);
    m_rightName = textBox(this, QStringLiteral("txtTeamVorn"), Twips::rect(2360, 360, 1200, 285), tip);
    m_rightName->setText(tr("Vorn"));
    Colours::apply(m_rightName, Colours::Role::RightTeam);
    connect(m_leftName, &QLineEdit::textChanged, this, &ScoreSheetPanel::updateAccessibleNames);
    connect(m_rightName, &QLineEdit::textChanged, this, &ScoreSheetPanel::updateAccessibleNames);
}

void ScoreSheetPanel::buildLists()
{
    const QString scoresTip = tr("This displays the running game scores.");
    const QString bagsTip = tr("This displays the running game bags.");
    m_txtScoreListLeft = runningList(this, QStringLiteral("txtScoreListLeft"), Twips::rect(160, 1040, 1000, 2050),
                                     Qt::AlignRight, scoresTip);
    m_txtBagsListLeft = runningList(this, QStringLiteral("txtBagsListLeft"), Twips::rect(1320, 1040, 600, 2050),
                                    Qt::AlignHCenter, bagsTip);
    m_txtScoreListRight = runningList(this, QStringLiteral("txtScoreListRight"), Twips::rect(2080, 1040, 1000, 2055),
                                      Qt::AlignRight, scoresTip);
    m_txtBagsListRight = runningList(this, QStringLiteral("txtBagsListRight"), Twips::rect(3240, 1040, 600, 2055),
                                     Qt::AlignHCenter, bagsTip);

    const QString score = tr("Score");
    const QString bags = tr("Bags");
    fittedLabel(this, QStringLiteral("Label1"), score, 450, 800)->setBuddy(m_txtScoreListLeft);
    fittedLabel(this, QStringLiteral("Label2"), bags, 1440, 800)->setBuddy(m_txtBagsListLeft);
    fittedLabel(this, QStringLiteral("Label3"), score, 2370, 800)->setBuddy(m_txtScoreListRight);
    fittedLabel(this, QStringLiteral("Label4"), bags, 3360, 800)->setBuddy(m_txtBagsListRight);
}

void ScoreSheetPanel::buildTotals()
{
    const QFont bold = Fonts::sansSerif(8.25, true);
    auto total = [this, &bold](const char *name, const QRect &rect, const QString &tip) {
        QLineEdit *box = textBox(this, QLatin1String(name), rect, tip);
        box->setReadOnly(true);
        box->setFont(bold);
        Colours::apply(box, Colours::Role::Control);
        return box;
    };
    const QString scoreTip = tr("This displays the total score.");
    const QString bagsTip = tr("This displays the total bags.");
    m_txtTotalScoreLeft = total("txtTotalScoreLeft", Twips::rect(160, 3330, 1000, 285), scoreTip);
    m_txtTotalBagsLeft = total("txtTotalBagsLeft", Twips::rect(1320, 3330, 600, 285), bagsTip);
    m_txtTotalScoreRight = total("txtTotalScoreRight", Twips::rect(2080, 3330, 1000, 285), scoreTip);
    m_txtTotalBagsRight = total("txtTotalBagsRight", Twips::rect(3240, 3330, 600, 285), bagsTip);
}

void ScoreSheetPanel::buildEntry()
{
    const QString score = tr("Score");
    const QString bags = tr("Bags");
    m_lblScoreLeft = fittedLabel(this, QStringLiteral("lblScoreLeft"), score, 450, 3250);
    m_lblBagsLeft = fittedLabel(this, QStringLiteral("lblBagsLeft"), bags, 1440, 3250);
    m_lblScoreRight = fittedLabel(this, QStringLiteral("lblScoreRight"), score, 2370, 3250);
    m_lblBagsRight = fittedLabel(this, QStringLiteral("lblBagsRight"), bags, 3360, 3250);

    const QString scoreTip = tr("Enter the game score here.");
    const QString bagsTip = tr("Enter the number of bags here.");
    m_txtScoreLeft = textBox(this, QStringLiteral("txtScoreLeft"), Twips::rect(160, 3500, 1000, 285), scoreTip);
    m_cmbBagsLeft = bagPicker(this, QStringLiteral("cmbBagsLeft"), Twips::rect(1320, 3485, 600, 315), bagsTip);
    m_txtScoreRight = textBox(this, QStringLiteral("txtScoreRight"), Twips::rect(2080, 3500, 1000, 285), scoreTip);
    m_cmbBagsRight = bagPicker(this, QStringLiteral("cmbBagsRight"), Twips::rect(3240, 3485, 600, 315), bagsTip);

    m_lblScoreLeft->setBuddy(m_txtScoreLeft);
    m_lblBagsLeft->setBuddy(m_cmbBagsLeft);
    m_lblScoreRight->setBuddy(m_txtScoreRight);
    m_lblBagsRight->setBuddy(m_cmbBagsRight);

    // The caption names the count with the team; a count picked while the list is closed is said.
    connect(m_cmbBagsLeft, &QComboBox::currentIndexChanged, this, &ScoreSheetPanel::updateAccessibleNames);
    connect(m_cmbBagsRight, &QComboBox::currentIndexChanged, this, &ScoreSheetPanel::updateAccessibleNames);
    m_announcer->sayPicks(m_cmbBagsLeft, [this] { return m_lblBagsLeft->accessibleName(); });
    m_announcer->sayPicks(m_cmbBagsRight, [this] { return m_lblBagsRight->accessibleName(); });

    setEntryShown(false);
}

void ScoreSheetPanel::buildFooter()
{
    m_cmdAddGame = new QPushButton(tr("Enter Score"), this);
    m_cmdAddGame->setObjectName(QStringLiteral("cmdAddGame"));
    m_cmdAddGame->setGeometry(Twips::rect(200, 3850, 1200, 375));
    m_cmdAddGame->setToolTip(tr("Press me to enter/post game scores."));
    Keys::pressOnEnter(m_cmdAddGame);

    // The three labels below the grid keep their designed rectangles where their texts fit (placeFixedLabel).
    m_lblFirstScore =
        Labels::add(this, QStringLiteral("lblFirstScore"), tr("Press the \"Enter Score\" button to record scores."),
                    QRect(), Labels::Fit::WordWrap);
    m_lblFirstScore->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lblFirstScore->setAutoFillBackground(true);
    placeFixedLabel(m_lblFirstScore, Twips::rect(1880, 3840, 1695, 400), firstScoreLeft, frameRight);

    m_lblGamesEntered =
        Labels::add(this, QStringLiteral("lblGamesEntered"), tr("99 games entered."), QRect(), Labels::Fit::Fixed);
    m_lblGamesEntered->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    placeFixedLabel(m_lblGamesEntered, Twips::rect(2280, 3820, 1320, 195), gamesLineLeft, frameRight);
    m_lblGamesEntered->hide();

    m_lblWinningTeam = Labels::add(this, QStringLiteral("lblWinningTeam"), tr("team is winning by 9,999,999."), QRect(),
                                   Labels::Fit::Fixed);
    m_lblWinningTeam->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    placeFixedLabel(m_lblWinningTeam, Twips::rect(1840, 4060, 2095, 195), standingsLeft, frameRight);
    m_lblWinningTeam->hide();

    m_txtWinningTeam = textBox(this, QStringLiteral("txtWinningTeam"), Twips::rect(1550, 4030, 255, 285), QString());
    m_txtWinningTeam->setReadOnly(true);
    m_txtWinningTeam->hide();
}

void ScoreSheetPanel::syncListScrolling()
{
    // The four lists hold one line per game: they scroll together so that a game's scores and bags stay side by
    // side.
    const QList<QPlainTextEdit *> lists{m_txtScoreListLeft, m_txtBagsListLeft, m_txtScoreListRight, m_txtBagsListRight};
    for (QPlainTextEdit *source : lists) {
        for (QPlainTextEdit *target : lists) {
            if (source != target)
                connect(source->verticalScrollBar(), &QScrollBar::valueChanged, target->verticalScrollBar(),
                        &QScrollBar::setValue);
        }
        // Page Up and Page Down scroll a list without telling its scroll bar's listeners; the list's own
        // scrolling says it all the same.
        connect(source, &QPlainTextEdit::updateRequest, this, [source, lists](const QRect &, int dy) {
            if (dy == 0)
                return;
            for (QPlainTextEdit *target : lists) {
                if (target != source)
                    target->verticalScrollBar()->setValue(source->verticalScrollBar()->value());
            }
        });
    }
}

void ScoreSheetPanel::updateAccessibleNames()
{
    const QString left = m_leftName->text();
    const QString right = m_rightName->text();
    auto name = [](const QString &pattern, const QString &team) { return pattern.arg(team).trimmed(); };

    AccessibleText::setName(m_leftName, tr("Left team name"));
    AccessibleText::setName(m_rightName, tr("Right team name"));
    AccessibleText::setName(m_txtWinningTeam, tr("Leading team colour"));

    // A control and the caption that labels it say the same: a screen reader reads the caption for the
    // control, and "Score" or "Bags" alone would sound alike for both teams.
    const auto nameBoth = [](QWidget *control, const QString &text) {
        AccessibleText::setName(control, text);
        for (QLabel *caption : control->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            if (caption->buddy() == control)
                AccessibleText::setName(caption, text);
        }
    };
    // A bag list's caption says the count picked as well: a screen reader reads a drop-down list by the caption
    // that labels it, and Qt 6.4 gives it no value of its own to read.
    const auto nameBags = [](QComboBox *list, QLabel *caption, const QString &text) {
        AccessibleText::setName(list, text);
        AccessibleText::setName(caption, list->currentIndex() < 0 ? text : tr("%1, %2").arg(text, list->currentText()));
    };
    nameBoth(m_txtScoreLeft, name(tr("%1 team score"), left));
    nameBags(m_cmbBagsLeft, m_lblBagsLeft, name(tr("%1 team bags"), left));
    nameBoth(m_txtScoreListLeft, name(tr("%1 team scores list"), left));
    nameBoth(m_txtBagsListLeft, name(tr("%1 team bags list"), left));
    AccessibleText::setName(m_txtTotalScoreLeft, name(tr("%1 team total score"), left));
    AccessibleText::setName(m_txtTotalBagsLeft, name(tr("%1 team total bags"), left));

    nameBoth(m_txtScoreRight, name(tr("%1 team score"), right));
    nameBags(m_cmbBagsRight, m_lblBagsRight, name(tr("%1 team bags"), right));
    nameBoth(m_txtScoreListRight, name(tr("%1 team scores list"), right));
    nameBoth(m_txtBagsListRight, name(tr("%1 team bags list"), right));
    AccessibleText::setName(m_txtTotalScoreRight, name(tr("%1 team total score"), right));
    AccessibleText::setName(m_txtTotalBagsRight, name(tr("%1 team total bags"), right));

    updateAccessibleStandings();
}

void ScoreSheetPanel::updateAccessibleStandings()
{
    // The leader is shown by the colour of the square only: assistive technology hears its name instead.
    QString leader;
    switch (m_tally.leader()) {
    case ScoreSheet::Leader::Left:
        leader = m_leftName->text();
        break;
    case ScoreSheet::Leader::Right:
        leader = m_rightName->text();
        break;
    case ScoreSheet::Leader::Tie:
        break;
    }
    const bool leads = m_tally.gamesEntered() > 0 && m_tally.leader() != ScoreSheet::Leader::Tie;
    // The standings line begins "team is winning by": the leader's name goes where the square stands.
    AccessibleText::setName(m_lblWinningTeam,
                            leads ? tr("%1 %2").arg(leader, m_lblWinningTeam->text()) : m_lblWinningTeam->text());
    AccessibleText::setDescription(m_txtWinningTeam, leads ? tr("%1 team leads").arg(leader) : QString());

    // The button keeps the focus through a posting, and a screen reader reads it again as the question closes:
    // its description tells what the posting showed, the games line and the standings, before its tool tip.
    AccessibleText::setDescription(
        m_cmdAddGame,
        m_tally.gamesEntered() > 0
            ? tr("%1 %2 %3").arg(m_tally.gamesLine(), m_lblWinningTeam->accessibleName(), m_cmdAddGame->toolTip())
            : QString());
}

void ScoreSheetPanel::placeFixedLabel(QLabel *label, const QRect &design, int minLeft, int maxRight)
{
    // The designed rectangle where the text fits it. Wider text (the free fonts run wider than the designed
    // face, and a long tally writes longer numbers) takes room to the right, then to the left down to minLeft;
    // only text that fits nowhere in the frame is set a little smaller.
    QFont font = label->parentWidget()->font();
    const QString text = label->text();
    const int room = maxRight - minLeft;
    QSize size;
    for (;;) {
        const QFontMetrics metrics(font);
        if (label->wordWrap()) {
            auto heightAt = [&](int w) {
                return metrics.boundingRect(QRect(0, 0, w, 10000), Qt::TextWordWrap, text).height();
            };
            int width = design.width();
            while (width < room && heightAt(width) > design.height())
                ++width;
            size = QSize(width, std::max(design.height(), heightAt(width)));
            if (heightAt(width) <= design.height() || font.pointSizeF() <= 6.0)
                break;
        } else {
            const QSize needed = metrics.size(Qt::TextSingleLine, text);
            size = QSize(std::max(needed.width(), design.width()), std::max(design.height(), needed.height()));
            if (needed.width() <= room || font.pointSizeF() <= 6.0)
                break;
        }
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    if (font == label->parentWidget()->font())
        label->setFont(QFont());
    else
        label->setFont(font);
    const int left = std::max(minLeft, std::min(design.left(), maxRight - size.width()));
    label->setGeometry(QRect(QPoint(left, design.top()), size));
}

void ScoreSheetPanel::setEntryShown(bool shown)
{
    // The entry row lies over the totals row: one of the two is shown.
    QWidget *const totalsRow[] = {m_txtTotalScoreLeft, m_txtTotalBagsLeft, m_txtTotalScoreRight, m_txtTotalBagsRight,
                                  m_linLeft,           m_linMiddle,        m_linRight,           m_linBottom};
    QWidget *const entryRow[] = {m_txtScoreLeft, m_cmbBagsLeft, m_txtScoreRight, m_cmbBagsRight,
                                 m_lblScoreLeft, m_lblBagsLeft, m_lblScoreRight, m_lblBagsRight};
    for (QWidget *widget : totalsRow)
        widget->setVisible(!shown);
    for (QWidget *widget : entryRow)
        widget->setVisible(shown);
}

void ScoreSheetPanel::cmdAddGameClicked()
{
    if (m_tally.gamesEntered() == 0)
        m_lblFirstScore->hide();

    if (m_phase == Phase::ShowingTotals) {
        openEntry();
        return;
    }

    const ScoreSheet::EntryTexts entry{m_leftName->text(),      m_rightName->text(),
                                       m_txtScoreLeft->text(),  m_cmbBagsLeft->currentText(),
                                       m_txtScoreRight->text(), m_cmbBagsRight->currentText()};
    const ScoreSheet::CheckResult checked = ScoreSheet::checkEntry(entry);
    if (const auto *failure = std::get_if<ScoreSheet::CheckFailure>(&checked)) {
        if (!failure->message.isEmpty()) // the entry stays open as it is
            m_prompter->information(ScoreSheet::errorTitle(), failure->message,
                                    failure->exclamation ? MessagePrompter::Icon::Exclamation
                                                         : MessagePrompter::Icon::None);
        return;
    }
    if (m_prompter->askYesNo(ScoreSheet::confirmTitle(), ScoreSheet::confirmQuestion()))
        return;
    postGame(std::get<ScoreSheet::GameScores>(checked));
}

void ScoreSheetPanel::openEntry()
{
    m_phase = Phase::EnteringGame;
    m_cmdAddGame->setText(tr("Post Score"));
    const QStringList choices = ScoreSheet::bagChoices();
    for (QComboBox *bags : {m_cmbBagsLeft, m_cmbBagsRight}) {
        bags->addItems(choices);
        bags->setCurrentIndex(-1); // nothing picked: the text stays empty
    }
    setEntryShown(true);
    // The button keeps the focus under its new caption, which a screen reader does not hear by itself. Said
    // last, after the news of the entry showing, so that it is not lost among them.
    m_announcer->say(m_cmdAddGame->text());
}

void ScoreSheetPanel::postGame(const ScoreSheet::GameScores &game)
{
    m_phase = Phase::ShowingTotals;
    m_cmdAddGame->setText(tr("Enter Score"));
    const ScoreSheet::GameLines lines = m_tally.post(game);
    m_lblGamesEntered->setText(m_tally.gamesLine());
    placeFixedLabel(m_lblGamesEntered, Twips::rect(2280, 3820, 1320, 195), gamesLineLeft, frameRight);
    m_lblGamesEntered->show();
    appendGameLines(lines);
    showTotals();
    showStandings();
    copyReport();
    closeEntry();
}

void ScoreSheetPanel::appendGameLines(const ScoreSheet::GameLines &lines)
{
    appendLine(m_txtScoreListLeft, lines.scoreLeft);
    appendLine(m_txtScoreListRight, lines.scoreRight);
    appendLine(m_txtBagsListLeft, lines.bagsLeft);
    appendLine(m_txtBagsListRight, lines.bagsRight);
    // The newest game in view; the other lists follow through the shared scrolling.
    for (QPlainTextEdit *list : {m_txtScoreListLeft, m_txtBagsListLeft, m_txtScoreListRight, m_txtBagsListRight})
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
}

void ScoreSheetPanel::showTotals()
{
    using ScoreSheet::Side;
    m_txtTotalScoreLeft->setText(m_tally.totalScoreText(Side::Left));
    m_txtTotalBagsLeft->setText(m_tally.totalBagsText(Side::Left));
    m_txtTotalScoreRight->setText(m_tally.totalScoreText(Side::Right));
    m_txtTotalBagsRight->setText(m_tally.totalBagsText(Side::Right));
}

void ScoreSheetPanel::showStandings()
{
    switch (m_tally.leader()) {
    case ScoreSheet::Leader::Left:
        m_txtWinningTeam->show();
        Colours::apply(m_txtWinningTeam, Colours::Role::LeftTeam);
        break;
    case ScoreSheet::Leader::Right:
        m_txtWinningTeam->show();
        Colours::apply(m_txtWinningTeam, Colours::Role::RightTeam);
        break;
    case ScoreSheet::Leader::Tie:
        m_txtWinningTeam->hide();
        break;
    }
    m_lblWinningTeam->show();
    m_lblWinningTeam->setText(m_tally.standingsLine());
    updateAccessibleStandings();
    placeFixedLabel(m_lblWinningTeam, Twips::rect(1840, 4060, 2095, 195), standingsLeft, frameRight);
}

void ScoreSheetPanel::copyReport()
{
    const QString report = m_tally.report(m_leftName->text(), m_rightName->text());
    if (!m_clipboard->putText(report)) {
        // Say plainly that the copy failed, and claim no copy in the notice line.
        m_prompter->information(ScoreSheet::errorTitle(), tr("The score report could not be copied to the clipboard."),
                                MessagePrompter::Icon::Exclamation);
        return;
    }
    emit noticeRequested(ClipboardNotice{tr("Score info is copied to the clipboard."),
                                         tr("You may paste this in the gameroom."), Colours::darkBlue});
}

void ScoreSheetPanel::closeEntry()
{
    m_txtScoreLeft->clear();
    m_txtScoreRight->clear();
    m_cmbBagsLeft->clear();
    m_cmbBagsRight->clear();
    setEntryShown(false);
}
