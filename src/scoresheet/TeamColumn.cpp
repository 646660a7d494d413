#include "scoresheet/TeamColumn.h"

#include "scoresheet/TextBox.h"
#include "ui/AccessibleText.h"
#include "ui/Caret.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

using ScoreSheet::Side;

// What differs between the two columns as designed. The right column stands 1920 twips right of the left one;
// its lists are 5 twips longer.
struct Design {
    int offset;
    int listHeight;
    const char *nameBox;
    const char *scoreListCaption;
    const char *bagsListCaption;
    const char *suffix; // of the other object names
    Colours::Role colour;
};
constexpr Design designs[] = {
    {0, 2050, "txtTeamVara", "Label1", "Label2", "Left", Colours::Role::LeftTeam},
    {1920, 2055, "txtTeamVorn", "Label3", "Label4", "Right", Colours::Role::RightTeam},
};

const Design &designOf(Side side)
{
    return designs[side == Side::Left ? 0 : 1];
}

// The rectangle at (left, top) twips of the left column, moved to the side's column.
QRect place(Side side, int left, int top, int width, int height)
{
    return Twips::rect(designOf(side).offset + left, top, width, height);
}

QString objectName(Side side, const char *role)
{
    return QLatin1String(role) + QLatin1String(designOf(side).suffix);
}

// A caption sized to fit its text at the designed top-left corner (twips of the left column).
QLabel *caption(QWidget *frame, const QString &objectName, const QString &text, Side side, int left, int top)
{
    return Labels::add(frame, objectName, text, QRect(place(side, left, top, 0, 0).topLeft(), QSize()),
                       Labels::Fit::ToText);
}

// A running list takes no typing, and Qt draws no caret in it: it draws its own while it has the focus, where
// its text cursor stands (after the newest line, which the list scrolls into view), so that the focus shows.
class RunningList : public QPlainTextEdit {
public:
    explicit RunningList(QWidget *parent)
        : QPlainTextEdit(parent)
        , m_caret(new Caret(this, viewport()))
    {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPlainTextEdit::paintEvent(event);
        const QRect at = cursorRect();
        QPainter painter(viewport());
        m_caret->draw(painter, at.topLeft(), at.height());
    }

private:
    Caret *m_caret;
};

QPlainTextEdit *runningList(QWidget *frame, const QString &objectName, const QRect &rect, Qt::Alignment alignment,
                            const QString &toolTip)
{
    auto *list = new RunningList(frame);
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

// Appends one line to a running list without rewriting what it already holds; every line ends in a line break.
void appendLine(QPlainTextEdit *list, const QString &line)
{
    QTextCursor cursor(list->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(line + QLatin1Char('\n'));
}

// A control and the caption that labels it say the same: a screen reader reads the caption for the control, and
// "Score" or "Bags" alone would sound alike for both teams.
void nameBoth(QWidget *control, QLabel *label, const QString &text)
{
    AccessibleText::setName(control, text);
    AccessibleText::setName(label, text);
}

} // namespace

TeamColumn::TeamColumn(Side side)
    : m_side(side)
{}

Colours::Role TeamColumn::colour() const
{
    return designOf(m_side).colour;
}

void TeamColumn::addName(QWidget *frame)
{
    m_name = sheetTextBox(frame, QLatin1String(designOf(m_side).nameBox), place(m_side, 440, 360, 1200, 285),
                          tr("You can change this to the actual team name."));
    m_name->setText(m_side == Side::Left ? tr("Vara") : tr("Vorn"));
    Colours::apply(m_name, colour());
}

void TeamColumn::addLists(QWidget *frame)
{
    const int height = designOf(m_side).listHeight;
    m_scoreList = runningList(frame, objectName(m_side, "txtScoreList"), place(m_side, 160, 1040, 1000, height),
                              Qt::AlignRight, tr("This displays the running game scores."));
    m_bagsList = runningList(frame, objectName(m_side, "txtBagsList"), place(m_side, 1320, 1040, 600, height),
                             Qt::AlignHCenter, tr("This displays the running game bags."));
}

void TeamColumn::addListCaptions(QWidget *frame)
{
    const Design &design = designOf(m_side);
    m_scoreListCaption = caption(frame, QLatin1String(design.scoreListCaption), tr("Score"), m_side, 450, 800);
    m_scoreListCaption->setBuddy(m_scoreList);
    m_bagsListCaption = caption(frame, QLatin1String(design.bagsListCaption), tr("Bags"), m_side, 1440, 800);
    m_bagsListCaption->setBuddy(m_bagsList);
}

void TeamColumn::addTotals(QWidget *frame)
{
    const QFont bold = Fonts::sansSerif(8.25, true);
    auto total = [frame, &bold](const QString &name, const QRect &rect, const QString &tip) {
        QLineEdit *box = sheetTextBox(frame, name, rect, tip);
        box->setReadOnly(true);
        box->setFont(bold);
        Colours::apply(box, Colours::Role::Control);
        return box;
    };
    m_totalScore = total(objectName(m_side, "txtTotalScore"), place(m_side, 160, 3330, 1000, 285),
                         tr("This displays the total score."));
    m_totalBags = total(objectName(m_side, "txtTotalBags"), place(m_side, 1320, 3330, 600, 285),
                        tr("This displays the total bags."));
}

void TeamColumn::addEntryCaptions(QWidget *frame)
{
    m_scoreCaption = caption(frame, objectName(m_side, "lblScore"), tr("Score"), m_side, 450, 3250);
    m_bagsCaption = caption(frame, objectName(m_side, "lblBags"), tr("Bags"), m_side, 1440, 3250);
}

void TeamColumn::addEntry(QWidget *frame)
{
    m_score = sheetTextBox(frame, objectName(m_side, "txtScore"), place(m_side, 160, 3500, 1000, 285),
                           tr("Enter the game score here."));
    m_bags = new QComboBox(frame);
    m_bags->setObjectName(objectName(m_side, "cmbBags"));
    m_bags->setEditable(false);
    m_bags->setGeometry(place(m_side, 1320, 3485, 600, 315));
    m_bags->setToolTip(tr("Enter the number of bags here."));
    m_scoreCaption->setBuddy(m_score);
    m_bagsCaption->setBuddy(m_bags);
#ifdef Q_OS_WASM
    // What they take, for the phone's keyboard in a browser: numbers (a score with its sign), a count.
    m_score->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_bags->setInputMethodHints(Qt::ImhDigitsOnly);
#endif
}

QString TeamColumn::name() const
{
    return m_name->text();
}

QString TeamColumn::enteredScore() const
{
    return m_score->text();
}

QString TeamColumn::enteredBags() const
{
    return m_bags->currentText();
}

QList<QWidget *> TeamColumn::totals() const
{
    return {m_totalScore, m_totalBags};
}

QList<QWidget *> TeamColumn::entryBoxes() const
{
    return {m_score, m_bags};
}

QList<QWidget *> TeamColumn::entryCaptions() const
{
    return {m_scoreCaption, m_bagsCaption};
}

void TeamColumn::offerBags(const QStringList &choices)
{
    m_bags->addItems(choices);
    m_bags->setCurrentIndex(-1); // nothing picked: the text stays empty
}

void TeamColumn::appendScoreLine(const QString &line)
{
    appendLine(m_scoreList, line);
}

void TeamColumn::appendBagsLine(const QString &line)
{
    appendLine(m_bagsList, line);
}

void TeamColumn::showTotals(const ScoreSheet::Tally &tally)
{
    m_totalScore->setText(tally.totalScoreText(m_side));
    m_totalBags->setText(tally.totalBagsText(m_side));
}

void TeamColumn::clearEntry()
{
    m_score->clear();
    m_bags->clear();
}

void TeamColumn::updateAccessibleNames()
{
    const QString team = m_name->text();
    auto name = [&team](const QString &pattern) { return pattern.arg(team).trimmed(); };

    AccessibleText::setName(m_name, m_side == Side::Left ? tr("Left team name") : tr("Right team name"));
    nameBoth(m_score, m_scoreCaption, name(tr("%1 team score")));
    // A bag list's caption says the count picked as well: a screen reader reads a drop-down list by the caption
    // that labels it, and Qt 6.4 gives it no value of its own to read.
    const QString bags = name(tr("%1 team bags"));
    AccessibleText::setName(m_bags, bags);
    AccessibleText::setName(m_bagsCaption,
                            m_bags->currentIndex() < 0 ? bags : tr("%1, %2").arg(bags, m_bags->currentText()));
    nameBoth(m_scoreList, m_scoreListCaption, name(tr("%1 team scores list")));
    nameBoth(m_bagsList, m_bagsListCaption, name(tr("%1 team bags list")));
    AccessibleText::setName(m_totalScore, name(tr("%1 team total score")));
    AccessibleText::setName(m_totalBags, name(tr("%1 team total bags")));
}
