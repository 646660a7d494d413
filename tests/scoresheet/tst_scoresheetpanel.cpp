/*
 * Drives a score sheet panel through its own widgets and checks what it shows, copies, asks and
 * tells assistive technology. Before each test a new panel is shown, and its message boxes go to a
 * fake prompter that records them in lists held by the test object; some tests swap in the real
 * message box, a prompter answered later or a clipboard that refuses. One button runs a game: the
 * first press opens the entry fields in place of the totals row, the second checks them, asks
 * whether anything needs changing and, on No, posts the game and closes the entry. The helpers at
 * the end carry this sequence, and bag counts can be picked only between the two presses. Widgets
 * are found by object name, so the names are part of what the tests rely on.
 */
#include "DigitStyles.h"
#include "MessageBoxAnswer.h"
#include "TextFit.h"

#include "Widgets.h"
#include "app/Application.h"
#include "scoresheet/ScoreSheetPanel.h"
#include "scoresheet/logic/EntryCheck.h"
#include "ui/Announcer.h"
#include "ui/Clipboard.h"
#include "ui/LineWidget.h"
#include "ui/MessagePrompter.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// One message box the panel asked for.
struct Shown {
    QString kind; // "information" or "question"
    QString title;
    QString text;
    // Stays None for a question, because askYesNo is given no icon to record.
    MessagePrompter::Icon icon = MessagePrompter::Icon::None;
};

// Records every message box and answers the questions from a queue (No when the queue is empty).
class FakePrompter : public MessagePrompter {
public:
    // Both lists are borrowed from the test object, while the prompter itself is handed over to
    // the panel. What was recorded therefore stays readable after the panel drops its prompter,
    // and the lists have to outlive the panel.
    FakePrompter(QList<Shown> *shown, QList<bool> *answers)
        : m_shown(shown)
        , m_answers(answers)
    {}
    void information(const QString &title, const QString &text, Icon icon) override
    {
        m_shown->append({QStringLiteral("information"), title, text, icon});
    }
    bool askYesNo(const QString &title, const QString &text) override
    {
        m_shown->append({QStringLiteral("question"), title, text, Icon::None});
        // Answers are taken from the front, so a test queues them in the order the questions will
        // come. The default No means "nothing to change", which is the answer that posts the game;
        // a test that only wants games on the sheet needs no preparation.
        return m_answers->isEmpty() ? false : m_answers->takeFirst();
    }

private:
    QList<Shown> *m_shown;
    QList<bool> *m_answers;
};

// Answers nothing until told, as the browser's message boxes do: the panel goes on from the answer.
class LaterPrompter : public MessagePrompter {
public:
    // The panel must use the calls with a continuation here. Reaching this one marks the test as
    // failed, and the macro then returns from the function.
    void information(const QString &, const QString &, Icon) override { QFAIL("asked to wait for a message"); }
    bool askYesNo(const QString &, const QString &) override
    {
        // QFAIL contains a bare return, which a function returning bool cannot have, so the whole
        // program is stopped instead.
        qFatal("asked to wait for an answer");
        return false;
    }
    void informThen(const QString &, const QString &text, Icon, std::function<void()> then) override
    {
        shown << text;
        // A message has only one way on, so its continuation is wrapped in a function that ignores
        // the answer. Messages and questions can then wait in the same member, and answer() serves
        // both.
        m_pending = [then = std::move(then)](bool) { then(); };
    }
    void askYesNoThen(const QString &, const QString &text, std::function<void(bool yes)> answered) override
    {
        shown << text;
        m_pending = std::move(answered);
    }
    // True between a message or question and its answer. An empty std::function converts to false.
    bool waiting() const { return bool(m_pending); }
    void answer(bool yes)
    {
        // The member is emptied before the continuation runs, because the continuation may ask
        // again: a No to the question posts the game, and a refused copy then stores the next
        // message's continuation while this call is still under way. Clearing the member
        // afterwards would wipe that one out. Something has to be pending, as calling an empty
        // std::function throws.
        auto pending = std::exchange(m_pending, nullptr);
        pending(yes);
    }

    // The texts of messages and questions together, in the order they were asked for, so its size
    // also counts the prompts.
    QStringList shown;

private:
    // Holds one continuation only. A second prompt before the first is answered would replace it.
    std::function<void(bool)> m_pending;
};

// A clipboard that takes nothing.
class RefusingClipboard : public Clipboard {
public:
    // False is the report of failure that makes the panel show its error message instead of
    // sending a notice.
    bool putText(const QString &) override { return false; }
};

// Lets the expected texts be written as plain literals, which are read as UTF-8.
QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// The backgrounds of the left and right team name boxes. The square that marks the leader takes
// the same colour as the leading side, so expectSheet compares against these too.
const QColor teal(0, 192, 192);
const QColor orange(255, 128, 0);

// Visible only while a game is being entered. This group and totalsRow swap places, so a control
// added to either row of the panel belongs in exactly one of the two arrays.
const char *const entryControls[] = {"txtScoreLeft", "cmbBagsLeft", "txtScoreRight", "cmbBagsRight",
                                     "lblScoreLeft", "lblBagsLeft", "lblScoreRight", "lblBagsRight"};
// Visible only while no game is being entered. The four lines are the frame drawn around the
// totals and go away with them.
const char *const totalsRow[] = {"txtTotalScoreLeft", "txtTotalBagsLeft", "txtTotalScoreRight", "txtTotalBagsRight",
                                 "linLeft",           "linMiddle",        "linRight",           "linBottom"};
// The order matters: score left, bags left, score right, bags right. expectSheet matches its texts
// to these by index, and the scrolling test picks its scroll bars the same way.
const char *const lists[] = {"txtScoreListLeft", "txtBagsListLeft", "txtScoreListRight", "txtBagsListRight"};

} // namespace

// QTest runs the parameterless private slots as tests, feeds each from the slot of the same name
// with _data where there is one, and calls init() and cleanup() around every row. The helpers
// stand in a plain private section for that reason: press(), declared as a slot, would be run as a
// test of its own.
class TestScoreSheetPanel : public QObject {
    Q_OBJECT

private slots:
    // Runs once, after QTEST_MAIN has created the application object and before the first panel is
    // built.
    void initTestCase() { Application::setUp(); }

    // Called before every test and every data row, so no game, team name or queued answer carries
    // over. asciiDigitsInEveryText also calls it by hand to get a second panel.
    void init()
    {
        m_shown.clear();
        m_answers.clear();
        m_panel = new ScoreSheetPanel;
        // The design is measured in twips, and so is this size. The geometry and text fit checks
        // hold for a panel of this size.
        m_panel->resize(Twips::size(4000, 4350));
        // Replaces the prompter before anything can ask. A real message box would block the test
        // in its own event loop with nobody to answer it.
        m_panel->setPrompter(std::make_unique<FakePrompter>(&m_shown, &m_answers));
        m_panel->show();
        // The tests ask isVisible(), which is true only for a widget whose whole chain of parents
        // is shown, so the panel has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    }

    void cleanup()
    {
        delete m_panel;
        // Cleared so that a second call deletes nothing. The panel has no parent, and this is the
        // only place where it is deleted.
        m_panel = nullptr;
    }

    void controlsAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        // The rectangles are in twips, not pixels. QRect only carries the four numbers, and the
        // test converts them.
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("toolTip");
        const QString teamTip = QStringLiteral("You can change this to the actual team name.");
        const QString scoresTip = QStringLiteral("This displays the running game scores.");
        const QString bagsTip = QStringLiteral("This displays the running game bags.");
        QTest::newRow("txtTeamVara") << "txtTeamVara" << QRect(440, 360, 1200, 285) << teamTip;
        QTest::newRow("txtTeamVorn") << "txtTeamVorn" << QRect(2360, 360, 1200, 285) << teamTip;
        QTest::newRow("txtScoreListLeft") << "txtScoreListLeft" << QRect(160, 1040, 1000, 2050) << scoresTip;
        QTest::newRow("txtBagsListLeft") << "txtBagsListLeft" << QRect(1320, 1040, 600, 2050) << bagsTip;
        // The right lists are 2055 twips high and the left ones 2050, so the two sides cannot
        // share one height.
        QTest::newRow("txtScoreListRight") << "txtScoreListRight" << QRect(2080, 1040, 1000, 2055) << scoresTip;
        QTest::newRow("txtBagsListRight") << "txtBagsListRight" << QRect(3240, 1040, 600, 2055) << bagsTip;
        QTest::newRow("txtTotalScoreLeft")
            << "txtTotalScoreLeft" << QRect(160, 3330, 1000, 285) << "This displays the total score.";
        QTest::newRow("txtTotalBagsRight")
            << "txtTotalBagsRight" << QRect(3240, 3330, 600, 285) << "This displays the total bags.";
        // The entry row overlaps the totals row: the total score box covers 3330 to 3615 from the
        // top, and this box starts at 3500 in the same column. The two rows can therefore never be
        // shown together, which is what expectEntryOpen watches.
        QTest::newRow("txtScoreLeft") << "txtScoreLeft" << QRect(160, 3500, 1000, 285) << "Enter the game score here.";
        QTest::newRow("cmbBagsRight") << "cmbBagsRight" << QRect(3240, 3485, 600, 315)
                                      << "Enter the number of bags here.";
        QTest::newRow("cmdAddGame") << "cmdAddGame" << QRect(200, 3850, 1200, 375)
                                    << "Press me to enter/post game scores.";
        // The square has no tool tip, hence the null string to compare with.
        QTest::newRow("txtWinningTeam") << "txtWinningTeam" << QRect(1550, 4030, 255, 285) << QString();
    }

    void controlsAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, toolTip);
        auto *widget = m_panel->findChild<QWidget *>(name);
        QVERIFY(widget);
        // geometry() is relative to the parent, so the comparison with the designed rectangle
        // means something only if the widget sits directly in the panel.
        QCOMPARE(widget->parentWidget(), static_cast<QWidget *>(m_panel));
        QCOMPARE(widget->geometry(), Twips::rect(twips.x(), twips.y(), twips.width(), twips.height()));
        QCOMPARE(widget->toolTip(), toolTip);
    }

    void lookOfTheSheet()
    {
        QCOMPARE(m_panel->objectName(), QStringLiteral("fraScores"));
        QCOMPARE(m_panel->title(), QStringLiteral("Game Scoring Information"));

        auto *vara = child<QLineEdit>("txtTeamVara");
        auto *vorn = child<QLineEdit>("txtTeamVorn");
        QCOMPARE(vara->text(), QStringLiteral("Vara"));
        QCOMPARE(vorn->text(), QStringLiteral("Vorn"));
        QCOMPARE(vara->palette().color(QPalette::Base), teal);
        QCOMPARE(vorn->palette().color(QPalette::Base), orange);
        QVERIFY(!vara->isReadOnly());

        for (const char *name : {"txtTotalScoreLeft", "txtTotalBagsLeft", "txtTotalScoreRight", "txtTotalBagsRight"}) {
            auto *total = child<QLineEdit>(name);
            QVERIFY2(total->isReadOnly() && total->font().bold(), name);
            // alignment() also holds a vertical flag, so the horizontal one is masked out before
            // the comparison.
            QCOMPARE(total->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        }
        for (const char *name : lists) {
            auto *list = child<QPlainTextEdit>(name);
            QVERIFY2(list->isReadOnly(), name);
            QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(list->palette().color(QPalette::Base), QColor(224, 224, 224));
        }
        QCOMPARE(child<QPlainTextEdit>("txtScoreListLeft")->document()->defaultTextOption().alignment(),
                 Qt::AlignRight);
        QCOMPARE(child<QPlainTextEdit>("txtBagsListRight")->document()->defaultTextOption().alignment(),
                 Qt::AlignHCenter);
        QVERIFY(!child<QComboBox>("cmbBagsLeft")->isEditable());
        QVERIFY(child<QLineEdit>("txtWinningTeam")->isReadOnly());
        QVERIFY(child<QLineEdit>("txtWinningTeam")->text().isEmpty());

        auto *first = child<QLabel>("lblFirstScore");
        QCOMPARE(first->text(), QStringLiteral("Press the \"Enter Score\" button to record scores."));
        QVERIFY(first->wordWrap());
        // Team names are typed freely and can contain markup. Every label is held to plain text,
        // so a label added later is checked too without being named here.
        for (QLabel *label : m_panel->findChildren<QLabel *>())
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));

        QStringList lines;
        for (LineWidget *line : m_panel->findChildren<LineWidget *>())
            lines << line->objectName();
        // findChildren returns the lines in the order of the object tree, which is no part of the
        // design. Sorting goes by character code, with capitals first, so "Line7" comes before
        // "linBottom"; the expected list has to be kept in that order.
        lines.sort();
        const QStringList designed = strings({"Line1", "Line4", "Line5", "Line6", "Line7", "linBottom", "linLeft",
                                              "linMiddle", "linRight", "linScoreSep"});
        QCOMPARE(lines, designed);
        // The totals row's frame: from the line above the totals to the bottom line.
        QCOMPARE(child<QWidget>("linLeft")->geometry(), QRect(Twips::point(80, 3200), QSize(1, Twips::px(520) + 1)));
        // The frame's lines are one pixel thick, and their lengths count both end pixels, hence
        // the extra one. The left line starts at 3200 and runs 520 twips down to 3720, which is
        // the height at which this bottom line starts, at the same left edge of 80.
        QCOMPARE(child<QWidget>("linBottom")->geometry(), QRect(Twips::point(80, 3720), QSize(Twips::px(3840) + 1, 1)));

        // Each text that does not fit its widget adds a line to the list, so a failure prints all
        // of them at once.
        const QStringList problems = TextFit::clippedTexts(m_panel);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void buttonsTwoPhases()
    {
        // Goes once round the whole cycle: closed, open, a failed press, posted and open again.
        // The real mouse click checks that the button can be hit where it stands; most other tests
        // call click() through press().
        auto *button = child<QPushButton>("cmdAddGame");
        QCOMPARE(button->text(), QStringLiteral("Enter Score"));
        expectEntryOpen(false);
        QVERIFY(child<QLabel>("lblFirstScore")->isVisible());
        for (const char *name : {"lblGamesEntered", "lblWinningTeam", "txtWinningTeam"})
            QVERIFY2(!child<QWidget>(name)->isVisible(), name);
        // The bag choices exist only while the entry is open. They are filled in by the press that
        // opens it and removed when the game is posted.
        QCOMPARE(child<QComboBox>("cmbBagsLeft")->count(), 0);

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), QStringLiteral("Post Score"));
        expectEntryOpen(true);
        QVERIFY(!child<QLabel>("lblFirstScore")->isVisible());
        expectTenBagChoicesNonePicked();
        QVERIFY(m_shown.isEmpty());

        // A press that fails a check adds no second set of bag choices.
        QTest::mouseClick(button, Qt::LeftButton);
        // Nothing has been entered, so the press stops at the first check. The single record is
        // that error message, and the confirmation was not asked.
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(button->text(), QStringLiteral("Post Score"));
        expectEntryOpen(true);
        expectTenBagChoicesNonePicked();

        // Both bag lists hold "0" to "9" by now, so index 3 picks three bags and index 1 picks
        // one.
        enterGame(QStringLiteral("250"), 3, QStringLiteral("-100"), 1);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), QStringLiteral("Enter Score"));
        expectEntryOpen(false);
        for (const char *name : {"lblGamesEntered", "lblWinningTeam", "txtWinningTeam"})
            QVERIFY2(child<QWidget>(name)->isVisible(), name);
        // The hint for the first score does not come back after a posting, although the button
        // shows the same caption as at the start.
        QVERIFY(!child<QLabel>("lblFirstScore")->isVisible());
        QVERIFY(child<QLineEdit>("txtScoreLeft")->text().isEmpty());
        QVERIFY(child<QLineEdit>("txtScoreRight")->text().isEmpty());
        QCOMPARE(child<QComboBox>("cmbBagsLeft")->count(), 0);
        QCOMPARE(child<QComboBox>("cmbBagsRight")->count(), 0);

        // The next opening starts afresh: empty scores, ten choices, none picked.
        QTest::mouseClick(button, Qt::LeftButton);
        expectEntryOpen(true);
        expectTenBagChoicesNonePicked();
        QVERIFY(child<QLineEdit>("txtScoreLeft")->text().isEmpty());
    }

    void failedCheckKeepsTheEntry_data()
    {
        QTest::addColumn<QString>("scoreLeft");
        QTest::addColumn<int>("bagsLeft"); // -1: not picked
        QTest::addColumn<QString>("scoreRight");
        QTest::addColumn<int>("bagsRight");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("exclamation");
        // The rows follow the order of the checks: left score, left bags, right score, right bags,
        // then whether the scores are numbers, then their range. Here all four inputs are empty
        // and only the left score is complained about, so the first failing check ends the press.
        QTest::newRow("nothing entered") << "" << -1 << "" << -1 << "Please enter Vara team's score!" << true;
        QTest::newRow("left bags") << "120" << -1 << "" << -1 << "Please enter Vara team's number of bags!" << true;
        QTest::newRow("right score") << "120" << 2 << "" << 4 << "Please enter Vorn team's score!" << true;
        QTest::newRow("right bags") << "120" << 2 << "80" << -1 << "Please enter Vorn team's number of bags!" << true;
        QTest::newRow("left letters") << "abc" << 2 << "80" << 4 << "Please enter a valid number in the Score" << true;
        // One below the lowest score that is accepted; longTalliesStillFit posts -9999 without
        // complaint. The range messages come without an icon, unlike the ones about empty or
        // unreadable input.
        QTest::newRow("left too low") << "-10000" << 2 << "80" << 4
                                      << "Please enter a valid number for Vara team's score." << false;
        // One above the highest accepted score. The left score of 80 is valid, so the check goes
        // on to the right side and names that team.
        QTest::newRow("right too high") << "80" << 2 << "10000" << 4
                                        << "Please enter a valid number for Vorn team's score." << false;
    }

    void failedCheckKeepsTheEntry()
    {
        QFETCH(QString, scoreLeft);
        QFETCH(int, bagsLeft);
        QFETCH(QString, scoreRight);
        QFETCH(int, bagsRight);
        QFETCH(QString, message);
        QFETCH(bool, exclamation);

        // Starts watching before the first press, so a notice sent at any point of the failed
        // attempt would be counted.
        QSignalSpy notices(m_panel, &ScoreSheetPanel::noticeRequested);
        press();
        enterGame(scoreLeft, bagsLeft, scoreRight, bagsRight);
        press();

        // A failed check shows one message and stops. A second record would mean that another
        // check, or the confirmation, had still been run.
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].kind, QStringLiteral("information"));
        QCOMPARE(m_shown[0].title, QStringLiteral("Error"));
        QCOMPARE(m_shown[0].text, message);
        QCOMPARE(m_shown[0].icon, exclamation ? MessagePrompter::Icon::Exclamation : MessagePrompter::Icon::None);

        // Nothing of the sheet changed; the entry is open with what was typed and picked.
        QCOMPARE(child<QPushButton>("cmdAddGame")->text(), QStringLiteral("Post Score"));
        expectEntryOpen(true);
        QCOMPARE(child<QLineEdit>("txtScoreLeft")->text(), scoreLeft);
        QCOMPARE(child<QLineEdit>("txtScoreRight")->text(), scoreRight);
        // Row values of -1 are compared directly, because an unpicked combo box also reports -1 as
        // its current index.
        QCOMPARE(child<QComboBox>("cmbBagsLeft")->currentIndex(), bagsLeft);
        QCOMPARE(child<QComboBox>("cmbBagsRight")->currentIndex(), bagsRight);
        QCOMPARE(child<QComboBox>("cmbBagsLeft")->count(), 10);
        QCOMPARE(m_panel->tally().gamesEntered(), 0);
        for (const char *name : lists)
            QVERIFY2(child<QPlainTextEdit>(name)->toPlainText().isEmpty(), name);
        QVERIFY(!child<QLabel>("lblGamesEntered")->isVisible());
        QCOMPARE(notices.count(), 0);
    }

    void messagesUseTheCurrentTeamNames()
    {
        // An empty name is put into the message as it is, which leaves the two spaces in "Please
        // enter  team's score!". The names are then changed while the entry is open, and the next
        // message already uses the new one.
        child<QLineEdit>("txtTeamVara")->setText(QString());
        press();
        press();
        child<QLineEdit>("txtTeamVara")->setText(QStringLiteral("Hearts"));
        child<QLineEdit>("txtTeamVorn")->setText(QStringLiteral("Clubs"));
        enterGame(QStringLiteral("10"), 1, QString(), 1);
        press();
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown[0].text, QStringLiteral("Please enter  team's score!"));
        QCOMPARE(m_shown[1].text, QStringLiteral("Please enter Clubs team's score!"));
    }

    void answerYesKeepsEverything()
    {
        press();
        enterGame(QStringLiteral("250"), 3, QStringLiteral("-100"), 1);
        // Queued for the next question only. FakePrompter uses it up, so the later press finds the
        // queue empty and gets No.
        m_answers << true;
        press();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].kind, QStringLiteral("question"));
        QCOMPARE(m_shown[0].title, QStringLiteral("Check your Scores!"));
        QCOMPARE(m_shown[0].text, QStringLiteral("Please be sure these scores are correct.  There's no way to correct "
                                                 "wrong scores or bags!  Do you need to change anything?"));
        QCOMPARE(child<QPushButton>("cmdAddGame")->text(), QStringLiteral("Post Score"));
        expectEntryOpen(true);
        QCOMPARE(child<QLineEdit>("txtScoreLeft")->text(), QStringLiteral("250"));
        QCOMPARE(child<QComboBox>("cmbBagsRight")->currentText(), QStringLiteral("1"));
        QCOMPARE(child<QComboBox>("cmbBagsRight")->count(), 10);
        // Yes means that something needs changing, so neither the tally nor the totals may have
        // moved.
        QCOMPARE(m_panel->tally().gamesEntered(), 0);
        QVERIFY(child<QLineEdit>("txtTotalScoreLeft")->text().isEmpty());

        // The same entry, answered No this time, is posted.
        press();
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_panel->tally().gamesEntered(), 1);
        QCOMPARE(child<QPushButton>("cmdAddGame")->text(), QStringLiteral("Enter Score"));
    }

    void postingShowsTheGame()
    {
        QSignalSpy notices(m_panel, &ScoreSheetPanel::noticeRequested);
        // Puts known text on the clipboard, so that a report left there by an earlier test cannot
        // make the comparison pass.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));

        postGame(QStringLiteral("250"), 3, QStringLiteral("-100"), 1);
        // The lead is the distance between the two totals: 250 - (-100) = 350.
        expectSheet({"250\n", "3\n", "-100\n", "1\n"}, {"250", "3", "-100", "1"}, "1 game entered.",
                    "team is winning by 350.", teal);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Score results after the 1st game are:  Vara team's score is 250 with 3 bags.  Vorn "
                                "team's score is -100 with 1 bag."));
        QCOMPARE(notices.count(), 1);
        // First emission, first argument. The spy keeps arguments as QVariant, so the notice is
        // unpacked by its type.
        const auto notice = notices.at(0).at(0).value<ClipboardNotice>();
        QCOMPARE(notice.caption, QStringLiteral("Score info is copied to the clipboard."));
        QCOMPARE(notice.toolTip, QStringLiteral("You may paste this in the gameroom."));
        QCOMPARE(notice.colour, QColor(0, 0, 128));

        // Each game adds one line to each list; a zero score shows as 0; the lead changes sides.
        child<QLineEdit>("txtTeamVorn")->setText(QStringLiteral("<b>Spades</b>"));
        // The left bags reach 3 + 7 = 10, which costs 100 points and takes ten bags off: 250 + 0 -
        // 100 = 150 with 0 bags. The right side has 1 + 2 = 3 bags and -100 + 9999 = 9,899 points,
        // so it leads by 9,749. The lists keep the games as entered; only the totals carry the
        // deduction.
        postGame(QStringLiteral("0"), 7, QStringLiteral("9999"), 2);
        expectSheet({"250\n0\n", "3\n7\n", "-100\n9,999\n", "1\n2\n"}, {"150", "0", "9,899", "3"}, "2 games entered.",
                    "team is winning by 9,749.", orange);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Score results after the 2nd game are:  Vara team's score is 150 with 0 bags.  "
                                "<b>Spades</b> team's score is 9,899 with 3 bags."));

        // Level again: the square goes.
        postGame(QStringLiteral("9749"), 0, QStringLiteral("0"), 0);
        expectSheet({"250\n0\n9,749\n", "3\n7\n0\n", "-100\n9,999\n0\n", "1\n2\n0\n"}, {"9,899", "0", "9,899", "3"},
                    "3 games entered.", "Both teams are tied.", QColor());
        QCOMPARE(notices.count(), 3);
        QCOMPARE(m_shown.size(), 3); // the three confirmations, nothing else
    }

    void postingThroughTheRealMessageBox()
    {
        // The default answers are gone with the fake prompter, so from here on each question needs
        // answerNextBox.
        m_panel->setPrompter(std::make_unique<MessageBoxPrompter>(m_panel));
        m_panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_panel));
        auto *button = child<QPushButton>("cmdAddGame");
        // Remembered as the focus before the box opens. The end of the test checks that the box
        // gives it back.
        button->setFocus();
        press();
        enterGame(QStringLiteral("250"), 3, QStringLiteral("-100"), 1);

        QString title, text;
        Qt::TextFormat format = Qt::AutoText;
        // The starting values of format and icon differ from the expected ones, so the comparisons
        // fail if the box never appeared and the function below never ran.
        QMessageBox::Icon icon = QMessageBox::Warning;
        QList<QMessageBox::StandardButton> buttons;
        // Has to be set up before press(), which does not return until the box is closed. The
        // captures by reference are sound because the function runs during that press.
        answerNextBox([&](QMessageBox *box) {
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            icon = box->icon();
            for (QAbstractButton *boxButton : box->buttons())
                buttons << box->standardButton(boxButton);
            // No is "nothing to change", so this click posts the game.
            box->button(QMessageBox::No)->click();
        });
        press();

        QCOMPARE(title, QStringLiteral("Check your Scores!"));
        QVERIFY(text.startsWith(QStringLiteral("Please be sure these scores are correct.")));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(icon, QMessageBox::NoIcon);
        // The order of the buttons depends on the platform's style. Sorted by their enum values,
        // Yes comes before No.
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
        QCOMPARE(m_panel->tally().gamesEntered(), 1);
        QCOMPARE(child<QLineEdit>("txtTotalScoreLeft")->text(), QStringLiteral("250"));
        QCOMPARE(child<QPushButton>("cmdAddGame")->text(), QStringLiteral("Enter Score"));
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Score results after the 1st game")));
        // The box gone, the window's focus is where it was (offscreen, nothing activates the window again).
        QCOMPARE(m_panel->focusWidget(), static_cast<QWidget *>(button));
    }

    // Backing out of the question (Escape, the close box) posts nothing: a posted game cannot be taken back.
    void backingOutOfTheQuestionKeepsTheEntry_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Escape") << false;
        QTest::newRow("close box") << true;
    }

    void backingOutOfTheQuestionKeepsTheEntry()
    {
        QFETCH(bool, closeBox);
        m_panel->setPrompter(std::make_unique<MessageBoxPrompter>(m_panel));
        press();
        enterGame(QStringLiteral("250"), 3, QStringLiteral("-100"), 1);
        // Qt takes the only button with the No role for the Escape button unless told otherwise,
        // and No posts the game. Escape and closing are tested apart from the buttons because both
        // have to count as Yes here, leaving the entry open.
        answerNextBox([closeBox](QMessageBox *box) {
            if (closeBox)
                box->close();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        press();
        QCOMPARE(m_panel->tally().gamesEntered(), 0);
        QCOMPARE(child<QPushButton>("cmdAddGame")->text(), QStringLiteral("Post Score"));
        QCOMPARE(child<QLineEdit>("txtScoreLeft")->text(), QStringLiteral("250"));
        // Seeing the score box on screen shows that the totals row has not replaced the entry.
        QVERIFY(child<QLineEdit>("txtScoreLeft")->isVisible());
    }

    void errorsShowInTheRealMessageBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("scoreLeft");
        // The placeholder is filled with the row's own name during the comparison, so the expected
        // text contains the markup exactly as it was typed.
        QTest::addColumn<QString>("message"); // %1: the left team's name
        QTest::addColumn<QMessageBox::Icon>("icon");
        const QString missing = QStringLiteral("Please enter %1 team's score!");
        const QString range = QStringLiteral("Please enter a valid number for %1 team's score.");
        // QMessageBox guesses the format of its text by default and would render such a name as
        // rich text. One row uses a formatting tag and another an image tag.
        QTest::newRow("bold name, missing score") << "<b>x</b>"
                                                  << "" << missing << QMessageBox::Warning;
        QTest::newRow("image name, missing score") << "<img src=\"file:///etc/hostname\">"
                                                   << "" << missing << QMessageBox::Warning;
        QTest::newRow("bold name, score out of range") << "<b>x</b>"
                                                       << "10000" << range << QMessageBox::NoIcon;
    }

    void errorsShowInTheRealMessageBox()
    {
        QFETCH(QString, name);
        QFETCH(QString, scoreLeft);
        QFETCH(QString, message);
        QFETCH(QMessageBox::Icon, icon);
        m_panel->setPrompter(std::make_unique<MessageBoxPrompter>(m_panel));
        child<QLineEdit>("txtTeamVara")->setText(name);
        press();
        // Everything but the left score is valid, so the message is about the left team, whose
        // name is the one with the markup.
        enterGame(scoreLeft, 1, QStringLiteral("5"), 1);

        QString title, labelText;
        Qt::TextFormat labelFormat = Qt::AutoText;
        QMessageBox::Icon shownIcon = QMessageBox::Critical;
        QList<QMessageBox::StandardButton> buttons;
        answerNextBox([&](QMessageBox *box) {
            title = box->windowTitle();
            shownIcon = box->icon();
            for (QAbstractButton *button : box->buttons())
                buttons << box->standardButton(button);
            // Looks at Qt's own label inside the box, which does the drawing, instead of the
            // property of the box. If the label is not found, the text stays empty and the format
            // AutoText, and both comparisons below fail.
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                labelText = label->text();
                labelFormat = label->textFormat();
            }
            box->button(QMessageBox::Ok)->click();
        });
        press();

        QCOMPARE(title, QStringLiteral("Error"));
        QCOMPARE(shownIcon, icon);
        QCOMPARE(buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        // The name as typed, never rendered.
        QCOMPARE(labelText, message.arg(name));
        QCOMPARE(labelFormat, Qt::PlainText);
        QCOMPARE(child<QPushButton>("cmdAddGame")->text(), QStringLiteral("Post Score"));
        QCOMPARE(child<QLineEdit>("txtScoreLeft")->text(), scoreLeft);
    }

    void refusedClipboardIsReportedAndTheGameStaysPosted()
    {
        m_panel->setClipboard(std::make_unique<RefusingClipboard>());
        QSignalSpy notices(m_panel, &ScoreSheetPanel::noticeRequested);
        postGame(QStringLiteral("250"), 3, QStringLiteral("-100"), 1);

        // The first record is the confirmation, the second the report of the refused copy. The
        // copy comes after the posting, so its failure takes nothing back from the sheet.
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown[1].kind, QStringLiteral("information"));
        QCOMPARE(m_shown[1].title, QStringLiteral("Error"));
        QCOMPARE(m_shown[1].text, QStringLiteral("The score report could not be copied to the clipboard."));
        QCOMPARE(notices.count(), 0);
        expectSheet({"250\n", "3\n", "-100\n", "1\n"}, {"250", "3", "-100", "1"}, "1 game entered.",
                    "team is winning by 350.", teal);
    }

    void answersThatComeLaterGoOnFromThere()
    {
        auto later = std::make_unique<LaterPrompter>();
        // The panel takes ownership, so a plain pointer is kept for giving the answers. It is
        // valid as long as the panel lives and gets no other prompter.
        LaterPrompter *prompter = later.get();
        m_panel->setPrompter(std::move(later));
        m_panel->setClipboard(std::make_unique<RefusingClipboard>());

        // A failed check: the message, and the entry as it was, answered or not.
        press();
        // The right score is left empty, so this press ends in an error message and not in the
        // question.
        enterGame(QStringLiteral("10"), 1, QString(), 1);
        press();
        QCOMPARE(prompter->shown.size(), 1);
        expectEntryOpen(true);
        // A message has no yes or no, so the value is ignored; the call only lets the panel go on.
        prompter->answer(true);
        expectEntryOpen(true);

        // The question: nothing happens until it is answered; Yes keeps the entry, No posts.
        enterGame(QStringLiteral("250"), 3, QStringLiteral("-100"), 1);
        press();
        QCOMPARE(prompter->shown.size(), 2);
        QVERIFY(prompter->waiting());
        // The press has already returned while the question is open. The tally must not move until
        // the answer arrives.
        QCOMPARE(m_panel->tally().gamesEntered(), 0);
        expectEntryOpen(true);
        prompter->answer(true);
        QCOMPARE(m_panel->tally().gamesEntered(), 0);
        QCOMPARE(child<QPushButton>("cmdAddGame")->text(), QStringLiteral("Post Score"));
        press();
        // The question of the press before is prompt number three. Answering it posts the game at
        // once, tries the copy, and the refusal puts up prompt number four inside this same call.
        prompter->answer(false);
        QCOMPARE(m_panel->tally().gamesEntered(), 1);
        // The refused copy's message comes before the entry closes, as a waiting box has it.
        QCOMPARE(prompter->shown.size(), 4);
        QCOMPARE(prompter->shown.last(), QStringLiteral("The score report could not be copied to the clipboard."));
        // The game is counted already, but the entry closes only when the message is answered.
        // Code that runs between the two sees a posted game and an open entry.
        expectEntryOpen(true);
        prompter->answer(true);
        expectEntryOpen(false);
        QVERIFY(!prompter->waiting());
        expectSheet({"250\n", "3\n", "-100\n", "1\n"}, {"250", "3", "-100", "1"}, "1 game entered.",
                    "team is winning by 350.", teal);
    }

    void listsScrollTogetherAndShowTheNewestGame()
    {
        // Thirty games overflow the lists. The remainders keep both bag counts within the 0 to 9
        // that can be picked: game 7 enters 7 and 2.
        for (int game = 1; game <= 30; ++game)
            postGame(QString::number(game * 10), game % 10, QString::number(-game), (game + 5) % 10);

        QList<QScrollBar *> bars;
        for (const char *name : lists) {
            auto *list = child<QPlainTextEdit>(name);
            QCOMPARE(list->blockCount(), 31); // thirty lines and the empty line after the last line break
            bars << list->verticalScrollBar();
        }
        for (QScrollBar *bar : bars) {
            // Without anything to scroll, value and maximum would both be 0 and the next
            // comparison would prove nothing.
            QVERIFY(bar->maximum() > 0);
            QCOMPARE(bar->value(), bar->maximum());
        }
        // The newest game's line is within the view.
        auto *scores = child<QPlainTextEdit>("txtScoreListLeft");
        // Block numbers start at 0, so 29 is the thirtieth game, with a score of 30 * 10 = 300.
        // Block 30 is the empty one after it.
        const QTextBlock newest = scores->document()->findBlockByNumber(29);
        QCOMPARE(newest.text(), QStringLiteral("300"));
        QVERIFY(scores->viewport()->rect().intersects(scores->cursorRect(QTextCursor(newest))));

        // Moves the right score list and expects all four to follow. QPlainTextEdit scrolls by
        // lines, so the single step on the left bags list below goes from 3 to 4.
        bars[2]->setValue(3);
        for (QScrollBar *bar : bars)
            QCOMPARE(bar->value(), 3);
        bars[1]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        for (QScrollBar *bar : bars)
            QCOMPARE(bar->value(), 4);

        // The page keys in one list scroll the others with it.
        auto *bags = child<QPlainTextEdit>("txtBagsListRight");
        bags->setFocus();
        // Starts from the last line, so the two page-up keys have room to move and the page-down
        // key can come back.
        bags->moveCursor(QTextCursor::End);
        for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageUp, Qt::Key_PageDown}) {
            QTest::keyClick(bags, key);
            // How far a page goes depends on the height of the view, so the others are compared
            // with the list that got the key, bars[3], and not with a fixed number.
            for (QScrollBar *bar : bars)
                QCOMPARE(bar->value(), bars[3]->value());
        }
    }

    void handlerLeavesTheFocusAlone_data()
    {
        QTest::addColumn<QString>("focused");
        // None of these three is in either of the two groups that are hidden and shown, so the
        // focus cannot be lost just because its widget disappears.
        QTest::newRow("button") << "cmdAddGame";
        QTest::newRow("team name") << "txtTeamVorn";
        QTest::newRow("score list") << "txtScoreListRight";
    }

    void handlerLeavesTheFocusAlone()
    {
        QFETCH(QString, focused);
        m_panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_panel));
        auto *widget = m_panel->findChild<QWidget *>(focused);
        widget->setFocus();
        // The focus can arrive a little later than the call, so this waits for it before the
        // presses begin.
        QTRY_COMPARE(QApplication::focusWidget(), widget);

        auto *button = child<QPushButton>("cmdAddGame");
        // click() works the button without giving it the focus, which a mouse click could do. Any
        // change of focus after it therefore comes from the panel's handler.
        button->click(); // open
        QCOMPARE(QApplication::focusWidget(), widget);
        button->click(); // fails the first check
        QCOMPARE(QApplication::focusWidget(), widget);
        enterGame(QStringLiteral("10"), 1, QStringLiteral("20"), 2);
        // The failed check above shows a message and takes no answer from the queue, so this Yes
        // is left for the question. The last press finds the queue empty and posts.
        m_answers << true;
        button->click(); // answered Yes
        QCOMPARE(QApplication::focusWidget(), widget);
        button->click(); // posted
        QCOMPARE(m_panel->tally().gamesEntered(), 1);
        QCOMPARE(QApplication::focusWidget(), widget);
    }

    void accessibleNamesFollowTheTeamNames()
    {
        QCOMPARE(child<QWidget>("txtTeamVara")->accessibleName(), QStringLiteral("Left team name"));
        QCOMPARE(child<QWidget>("txtTeamVorn")->accessibleName(), QStringLiteral("Right team name"));
        QCOMPARE(child<QWidget>("txtWinningTeam")->accessibleName(), QStringLiteral("Leading team colour"));
        expectAccessibleNames(QStringLiteral("Vara"), QStringLiteral("Vorn"));
        child<QLineEdit>("txtTeamVara")->setText(QStringLiteral("Hearts"));
        // One name is set from code and the other typed, so both ways of changing a name have to
        // update the accessible names. The typed character goes to the end, giving "Vorn!".
        QTest::keyClicks(child<QLineEdit>("txtTeamVorn"), QStringLiteral("!"));
        expectAccessibleNames(QStringLiteral("Hearts"), QStringLiteral("Vorn!"));
        // A label's buddy ties it to the box it describes. One pair with a speaking name and one
        // numbered label are sampled.
        QCOMPARE(child<QLabel>("lblScoreLeft")->buddy(), child<QWidget>("txtScoreLeft"));
        QCOMPARE(child<QLabel>("Label4")->buddy(), child<QWidget>("txtBagsListRight"));
    }

    // Enter on the focused button presses it, as Space does.
    void keysOnTheFocusedButtonPressIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // By default a QPushButton is pressed by Space, but by Return or Enter only if it is a
        // default or auto-default button, as in a dialog. The panel stands alone here, so these
        // rows do not pass through Qt's dialog handling.
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }

    void keysOnTheFocusedButtonPressIt()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto *button = child<QPushButton>("cmdAddGame");
        button->setFocus();
        // The first key opens the entry and the second, after the game is filled in, posts it, so
        // both phases are reached from the keyboard.
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_panel->phase(), ScoreSheetPanel::Phase::EnteringGame);
        QCOMPARE(button->text(), QStringLiteral("Post Score"));
        enterGame(QStringLiteral("40"), 2, QStringLiteral("30"), 1);
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_panel->tally().gamesEntered(), 1);
        QCOMPARE(m_panel->phase(), ScoreSheetPanel::Phase::ShowingTotals);
    }

    // The square alone shows who leads: assistive technology hears the leader's name with the standings line,
    // and it follows a renamed team. The button, which keeps the focus through a posting, tells the games line and
    // the standings before its tool tip. The visible texts stay as designed.
    void standingsNameTheLeaderToAssistiveTechnology()
    {
        auto *line = child<QLabel>("lblWinningTeam");
        auto *square = child<QLineEdit>("txtWinningTeam");
        auto *button = child<QPushButton>("cmdAddGame");
        // Starts with a space because it is appended to the standings. Trimmed, it is the button's
        // tool tip, which the last line of the test compares.
        const QString tip = QStringLiteral(" Press me to enter/post game scores.");
        QVERIFY(button->accessibleDescription().isEmpty()); // the tool tip alone
        postGame(QStringLiteral("250"), 3, QStringLiteral("-100"), 1);
        QCOMPARE(line->text(), QStringLiteral("team is winning by 350."));
        QCOMPARE(line->accessibleName(), QStringLiteral("Vara team is winning by 350."));
        QCOMPARE(square->accessibleDescription(), QStringLiteral("Vara team leads"));
        QCOMPARE(button->accessibleDescription(), QStringLiteral("1 game entered. Vara team is winning by 350.") + tip);
        // No game is posted here. The rename alone has to rewrite both the name of the line and
        // the description of the button.
        child<QLineEdit>("txtTeamVara")->setText(QStringLiteral("Hearts"));
        QCOMPARE(line->accessibleName(), QStringLiteral("Hearts team is winning by 350."));
        QCOMPARE(button->accessibleDescription(),
                 QStringLiteral("1 game entered. Hearts team is winning by 350.") + tip);
        // The left stays at 250 and the right goes from -100 to 400, so the lead changes sides and
        // is 150.
        postGame(QStringLiteral("0"), 0, QStringLiteral("500"), 0);
        QCOMPARE(line->accessibleName(), QStringLiteral("Vorn team is winning by 150."));
        QCOMPARE(square->accessibleDescription(), QStringLiteral("Vorn team leads"));
        QCOMPARE(button->accessibleDescription(),
                 QStringLiteral("2 games entered. Vorn team is winning by 150.") + tip);
        press(); // the entry open: the standings still hold
        QCOMPARE(button->accessibleDescription(),
                 QStringLiteral("2 games entered. Vorn team is winning by 150.") + tip);
        // 250 + 150 = 400 on both sides. In a tie there is no leader to name, so the accessible
        // name equals the visible text and the square's description is empty.
        enterGame(QStringLiteral("150"), 0, QStringLiteral("0"), 0);
        press();
        QCOMPARE(line->text(), QStringLiteral("Both teams are tied."));
        QCOMPARE(line->accessibleName(), QStringLiteral("Both teams are tied."));
        QVERIFY(square->accessibleDescription().isEmpty());
        QCOMPARE(button->accessibleDescription(), QStringLiteral("3 games entered. Both teams are tied.") + tip);
        QCOMPARE(button->text(), QStringLiteral("Enter Score"));
        QCOMPARE(button->toolTip(), tip.trimmed());
    }

    // What changes away from the focus is said: the button's new caption as the entry opens, and a bag count
    // picked with the keys, with its team. The count is also in the caption that a screen reader reads for the
    // list, and follows a renamed team.
    void entryChangesAreSaid()
    {
        QSignalSpy said(child<Announcer>("announcer"), &Announcer::said);
        // Gives an empty string while nothing has been said, so a comparison fails cleanly where
        // last() on an empty list would be invalid.
        auto saidLast = [&said] { return said.isEmpty() ? QString() : said.last().at(0).toString(); };
        auto *leftBags = child<QComboBox>("cmbBagsLeft");
        auto *leftCaption = child<QLabel>("lblBagsLeft");
        m_panel->activateWindow();
        // Keyboard focus is given only within an active window, and the combo boxes need it below.
        QVERIFY(QTest::qWaitForWindowActive(m_panel));
        press();
        QCOMPARE(said.size(), 1);
        QCOMPARE(saidLast(), QStringLiteral("Post Score"));
        QCOMPARE(leftCaption->accessibleName(), QStringLiteral("Vara team bags"));

        leftBags->setFocus();
        // Nothing is picked yet, so the first Down goes from -1 to index 0, which is the count
        // "0", and the second goes to "1".
        QTest::keyClick(leftBags, Qt::Key_Down);
        QCOMPARE(saidLast(), QStringLiteral("Vara team bags, 0"));
        QTest::keyClick(leftBags, Qt::Key_Down);
        QCOMPARE(saidLast(), QStringLiteral("Vara team bags, 1"));
        QCOMPARE(leftCaption->accessibleName(), QStringLiteral("Vara team bags, 1"));
        QCOMPARE(leftCaption->text(), QStringLiteral("Bags"));
        // The rename changes the caption without being announced, which the count further down
        // confirms.
        child<QLineEdit>("txtTeamVara")->setText(QStringLiteral("Hearts"));
        QCOMPARE(leftCaption->accessibleName(), QStringLiteral("Hearts team bags, 1"));
        auto *rightBags = child<QComboBox>("cmbBagsRight");
        rightBags->setFocus();
        QTest::keyClick(rightBags, Qt::Key_End);
        QCOMPARE(saidLast(), QStringLiteral("Vorn team bags, 9"));
        QCOMPARE(child<QLabel>("lblBagsRight")->accessibleName(), QStringLiteral("Vorn team bags, 9"));
        // The caption "Post Score", the two left counts and the right count make four. Renaming
        // the team added none.
        QCOMPARE(said.size(), 4);

        child<QLineEdit>("txtScoreLeft")->setText(QStringLiteral("40"));
        child<QLineEdit>("txtScoreRight")->setText(QStringLiteral("30"));
        press(); // posted: the button tells it, nothing more is said
        QCOMPARE(m_panel->tally().gamesEntered(), 1);
        QCOMPARE(said.size(), 4);
        // Posting empties the bag lists, so the count drops out of the caption and only the
        // renamed team is left in it.
        QCOMPARE(leftCaption->accessibleName(), QStringLiteral("Hearts team bags"));
    }

    // A box's first focus moves no cursor: a screen reader told of a cursor move before the focus takes the box
    // for focused already and says nothing of it.
    void firstFocusMovesNoCursor_data()
    {
        QTest::addColumn<QString>("name");
        // The score boxes can take the focus only after the entry has been opened, the totals only
        // while it is closed.
        QTest::addColumn<bool>("entryOpen");
        QTest::newRow("left score") << "txtScoreLeft" << true;
        QTest::newRow("right score") << "txtScoreRight" << true;
        QTest::newRow("left total score") << "txtTotalScoreLeft" << false;
        QTest::newRow("right total bags") << "txtTotalBagsRight" << false;
    }

    void firstFocusMovesNoCursor()
    {
        QFETCH(QString, name);
        QFETCH(bool, entryOpen);
        m_panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_panel));
        if (entryOpen)
            press();
        auto *box = m_panel->findChild<QLineEdit *>(name);
        QVERIFY(box && box->isVisible());
        // Created after the entry is open, so cursor moves made while preparing the boxes are not
        // counted, only those caused by the focus.
        QSignalSpy moves(box, &QLineEdit::cursorPositionChanged);
        // Reaching a QLineEdit by Tab or Backtab makes it select its whole text, which works
        // through the cursor. A plain focus reason would not test that path.
        box->setFocus(Qt::BacktabFocusReason);
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(moves.size(), 0);
    }

    // In every locale the whole sheet writes ASCII digits, scores, bags and counts alike, the bag lists too, with
    // the locale's group separator and minus sign in the scores; a score typed in the locale's own digits is read.
    // The report on the clipboard, an English sentence, writes the English forms where the locale has digits of its
    // own.
    void asciiDigitsInEveryText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("report");
        const QString plain = QStringLiteral("Score results after the 2nd game are:  Vara team's score is 150 with 2 "
                                             "bags.  Vorn team's score is -1,400 with 1 bag.");
        QTest::newRow("egyptian arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << plain;
        QTest::newRow("persian") << QLocale(QLocale::Persian, QLocale::Iran) << plain;
        QTest::newRow("english") << QLocale(QLocale::English, QLocale::UnitedStates) << plain;
        // German uses ASCII digits already, so its report keeps the German separator, "-1.400".
        // The Arabic and Persian rows have digits of their own and expect the same English
        // sentence as the English row.
        QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany)
                                << QStringLiteral("Score results after the 2nd game are:  Vara team's score is 150 "
                                                  "with 2 bags.  Vorn team's score is -1.400 with 1 bag.");
    }

    void asciiDigitsInEveryText()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, report);
        const QLocale before;
        QLocale::setDefault(locale);
        // The default locale belongs to the whole program. The guard puts it back even when a
        // failing comparison returns from the test early, so later tests are not run under it.
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        // The panel made by the framework's init() was built under the old locale. It is replaced
        // here, and the framework's own cleanup() later deletes the new one.
        cleanup();
        init(); // a sheet made under the locale

        press();
        for (const char *name : {"cmbBagsLeft", "cmbBagsRight"}) {
            auto *bags = child<QComboBox>(name);
            QCOMPARE(bags->count(), 10);
            for (int i = 0; i < bags->count(); ++i)
                QCOMPARE(bags->itemText(i), QString::number(i));
        }
        // The scores are typed in the locale's own digits, and the counts are picked by index. The
        // left bags come to 3 + 9 = 12 over the two games, which leaves 2 and costs 100 points:
        // 250 + 0 - 100 = 150. The right total is -1500 + 100 = -1,400 with 1 bag, so the lead is
        // 1,550.
        enterGame(DigitStyles::typed(QStringLiteral("250"), locale), 3,
                  DigitStyles::typed(QStringLiteral("-1500"), locale), 0);
        press();
        press();
        enterGame(DigitStyles::typed(QStringLiteral("0"), locale), 9, DigitStyles::typed(QStringLiteral("100"), locale),
                  1);
        press();

        // Written in the English form. The group separator and minus sign are exchanged for the
        // locale's before comparing, while the digits stay as they are.
        const std::pair<const char *, const char *> sheet[] = {{"txtScoreListLeft", "250\n0\n"},
                                                               {"txtBagsListLeft", "3\n9\n"},
                                                               {"txtScoreListRight", "-1,500\n100\n"},
                                                               {"txtBagsListRight", "0\n1\n"},
                                                               {"txtTotalScoreLeft", "150"},
                                                               {"txtTotalBagsLeft", "2"},
                                                               {"txtTotalScoreRight", "-1,400"},
                                                               {"txtTotalBagsRight", "1"},
                                                               {"lblGamesEntered", "2 games entered."},
                                                               {"lblWinningTeam", "team is winning by 1,550."}};
        for (const auto &[name, shown] : sheet) {
            QWidget *widget = child<QWidget>(name);
            // The three kinds of widget keep their text under different functions. The table holds
            // no other kind, so whatever is neither a list nor a line edit is a label.
            const QString text = qobject_cast<QPlainTextEdit *>(widget)
                                     ? qobject_cast<QPlainTextEdit *>(widget)->toPlainText()
                                 : qobject_cast<QLineEdit *>(widget) ? qobject_cast<QLineEdit *>(widget)->text()
                                                                     : qobject_cast<QLabel *>(widget)->text();
            // Checked before the exact text, so that a foreign digit is reported as such, with the
            // name of the widget.
            QVERIFY2(DigitStyles::of(text) == QLatin1String("0"), name);
            QCOMPARE(text, DigitStyles::withSeparatorsOf(QString::fromLatin1(shown), locale));
        }
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(DigitStyles::of(copied), QStringLiteral("0"));
        QCOMPARE(copied, report);
        const QStringList problems = TextFit::clippedTexts(m_panel);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void longTalliesStillFit()
    {
        // Wide scores, then the games line and the standings line with their longest texts so far.
        for (int game = 0; game < 12; ++game)
            postGame(QStringLiteral("9999"), 9, QStringLiteral("-9999"), 9);
        // Both sides collect the same 108 bags, so their deductions cancel out in the lead: 12 *
        // (9999 + 9999) = 239,976.
        QCOMPARE(child<QLabel>("lblWinningTeam")->text(), QStringLiteral("team is winning by 239,976."));
        const QStringList problems = TextFit::clippedTexts(m_panel);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        const QRect standings = child<QLabel>("lblWinningTeam")->geometry();
        // The line may grow for a long text, but not over the square at its left.
        QVERIFY(standings.left() > child<QWidget>("txtWinningTeam")->geometry().right());
    }

    // The standings line is laid out for the text it shows now: after a shorter text, a longer one still fits,
    // inside the frame. With the program's face the designed rectangle holds every lead below ten million, so the
    // tally goes past it; a wider face outgrows the rectangle after one game.
    void standingsLineFitsItsNewText_data()
    {
        QTest::addColumn<qreal>("faceScale");
        QTest::addColumn<int>("gamesBefore");
        QTest::addColumn<QString>("leftBefore");
        QTest::addColumn<QString>("rightBefore");
        QTest::addColumn<QString>("standingsBefore");
        QTest::addColumn<QString>("standingsAfter");
        // Each game widens the lead by 9999 + 9999 = 19,998, so 500 games give 9,999,000 and one
        // more gives 10,018,998. The text grows by one digit exactly at the step that is tested.
        QTest::newRow("program's face, the lead passing ten million") << 1.0 << 500 << "9999"
                                                                      << "-9999"
                                                                      << "team is winning by 9,999,000."
                                                                      << "team is winning by 10,018,998.";
        // The short text of the tie is laid out first. A line that kept that layout would be too
        // narrow for the lead that follows.
        QTest::newRow("wider face, a tie then a lead") << 1.5 << 1 << "0"
                                                       << "0"
                                                       << "Both teams are tied."
                                                       << "team is winning by 19,998.";
    }

    void standingsLineFitsItsNewText()
    {
        QFETCH(qreal, faceScale);
        QFETCH(int, gamesBefore);
        QFETCH(QString, leftBefore);
        QFETCH(QString, rightBefore);
        QFETCH(QString, standingsBefore);
        QFETCH(QString, standingsAfter);
        QFont face = m_panel->font();
        // Scales the point size, so the panel's font has to be one whose size is set in points.
        face.setPointSizeF(face.pointSizeF() * faceScale);
        m_panel->setFont(face);
        auto *line = child<QLabel>("lblWinningTeam");
        // The checks inside return only from this function when they fail, not from the test.
        const auto expectFits = [this, line](const QString &text) {
            QCOMPARE(line->text(), text);
            QStringList problems;
            TextFit::checkLabel(line, problems);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            QVERIFY(m_panel->rect().contains(line->geometry()));
            QVERIFY(line->geometry().left() > child<QWidget>("txtWinningTeam")->geometry().right());
        };

        for (int game = 0; game < gamesBefore; ++game)
            postGame(leftBefore, 0, rightBefore, 0);
        expectFits(standingsBefore);
        // Stops here if the first text failed already. Otherwise the last game would be posted and
        // a second failure reported on top of the first.
        if (QTest::currentTestFailed())
            return;
        postGame(QStringLiteral("9999"), 0, QStringLiteral("-9999"), 0);
        expectFits(standingsAfter);
    }

private:
    // The leading colons are needed: this member hides the free function of the same name, and
    // without them it would call itself.
    template <typename T> T *child(const char *name) const { return ::child<T>(m_panel, name); }

    // Works directly and returns when the handler is done. With a blocking message box that is
    // after the box has been answered, which is why answers are prepared beforehand.
    void press() { child<QPushButton>("cmdAddGame")->click(); }

    // The entry has to be open, because the bag lists are empty otherwise and an index would pick
    // nothing. The index equals the bag count, and -1 leaves the list unpicked.
    void enterGame(const QString &scoreLeft, int bagsLeft, const QString &scoreRight, int bagsRight)
    {
        child<QLineEdit>("txtScoreLeft")->setText(scoreLeft);
        child<QComboBox>("cmbBagsLeft")->setCurrentIndex(bagsLeft);
        child<QLineEdit>("txtScoreRight")->setText(scoreRight);
        child<QComboBox>("cmbBagsRight")->setCurrentIndex(bagsRight);
    }

    // Opens the entry, enters the game and posts it, answering the confirmation No.
    void postGame(const QString &scoreLeft, int bagsLeft, const QString &scoreRight, int bagsRight)
    {
        // Expects a closed entry; on an open one this press would already try to post. The No
        // comes from the empty answer queue of FakePrompter, so a leftover Yes would keep the game
        // off the sheet.
        press();
        enterGame(scoreLeft, bagsLeft, scoreRight, bagsRight);
        press();
    }

    // Checks both groups every time, so an entry that opens without hiding the totals fails as
    // well. A failed check returns only from this helper: the test is marked as failed but runs
    // on, as with the other expect functions.
    void expectEntryOpen(bool open) const
    {
        for (const char *name : entryControls)
            QVERIFY2(child<QWidget>(name)->isVisible() == open, name);
        for (const char *name : totalsRow)
            QVERIFY2(child<QWidget>(name)->isVisible() == !open, name);
    }

    void expectTenBagChoicesNonePicked() const
    {
        for (const char *name : {"cmbBagsLeft", "cmbBagsRight"}) {
            auto *combo = child<QComboBox>(name);
            QStringList choices;
            for (int i = 0; i < combo->count(); ++i)
                choices << combo->itemText(i);
            // Compares with the list that the logic offers, and then pins its size and both ends,
            // so that a change in that list is noticed as well.
            QCOMPARE(choices, ScoreSheet::bagChoices());
            QCOMPARE(choices.size(), 10);
            QCOMPARE(choices.first(), QStringLiteral("0"));
            QCOMPARE(choices.last(), QStringLiteral("9"));
            // An index of -1 is what lets the panel tell "not picked" from a count of 0, the first
            // choice.
            QCOMPARE(combo->currentIndex(), -1);
            QVERIFY(combo->currentText().isEmpty());
        }
    }

    // The four lists, the four totals (score left, bags left, score right, bags right), the games line, the
    // standings line and the square's colour (invalid: hidden).
    void expectSheet(std::initializer_list<const char *> listLines, std::initializer_list<const char *> totalLines,
                     const char *games, const char *standings, const QColor &square) const
    {
        // Both lists need four texts in the order of the arrays they are matched with, since the
        // loops below go by index.
        const QStringList listTexts = strings(listLines);
        const QStringList totals = strings(totalLines);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(child<QPlainTextEdit>(lists[i])->toPlainText(), listTexts[i]);
        const char *totalNames[] = {"txtTotalScoreLeft", "txtTotalBagsLeft", "txtTotalScoreRight", "txtTotalBagsRight"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(child<QLineEdit>(totalNames[i])->text(), totals[i]);
            QVERIFY(child<QLineEdit>(totalNames[i])->isVisible());
        }
        QCOMPARE(child<QLabel>("lblGamesEntered")->text(), QLatin1String(games));
        QVERIFY(child<QLabel>("lblGamesEntered")->isVisible());
        QCOMPARE(child<QLabel>("lblWinningTeam")->text(), QLatin1String(standings));
        QVERIFY(child<QLabel>("lblWinningTeam")->isVisible());
        auto *colour = child<QLineEdit>("txtWinningTeam");
        // In a tie the caller passes QColor(), which is invalid, and the square has to be hidden.
        // Its colour is compared only when it is shown.
        QCOMPARE(colour->isVisible(), square.isValid());
        if (square.isValid())
            QCOMPARE(colour->palette().color(QPalette::Base), square);
        // The sheet is checked as it stands after a posting, so the entry has to be closed and the
        // totals row back.
        QCOMPARE(child<QPushButton>("cmdAddGame")->text(), QStringLiteral("Enter Score"));
        expectEntryOpen(false);
    }

    // Holds only while no bag count is picked. A picked count is appended to the bag captions, as
    // in "Vara team bags, 1".
    void expectAccessibleNames(const QString &left, const QString &right) const
    {
        const std::pair<const char *, const char *> names[] = {{"txtScoreLeft", " team score"},
                                                               {"cmbBagsLeft", " team bags"},
                                                               {"txtScoreListLeft", " team scores list"},
                                                               {"txtBagsListLeft", " team bags list"},
                                                               {"txtTotalScoreLeft", " team total score"},
                                                               {"txtTotalBagsLeft", " team total bags"}};
        for (const auto &[leftName, role] : names) {
            QString rightName = QLatin1String(leftName);
            // The right side is derived from the left: "txtScoreListLeft" becomes
            // "txtScoreListRight". A control has to follow this naming on both sides to be listed
            // above.
            rightName.replace(QStringLiteral("Left"), QStringLiteral("Right"));
            QCOMPARE(child<QWidget>(leftName)->accessibleName(), left + QLatin1String(role));
            QCOMPARE(m_panel->findChild<QWidget *>(rightName)->accessibleName(), right + QLatin1String(role));
        }
        // The captions that label the boxes for a screen reader name the team too.
        const std::pair<const char *, const char *> captions[] = {
            {"lblScoreLeft", " team score"}, {"lblBagsLeft", " team bags"},    {"Label1", " team scores list"},
            {"Label2", " team bags list"},   {"lblScoreRight", " team score"}, {"lblBagsRight", " team bags"},
            {"Label3", " team scores list"}, {"Label4", " team bags list"}};
        for (const auto &[caption, role] : captions) {
            // The numbered labels do not tell their side, so Label1 and Label2 are named as left,
            // and Label3 and Label4 fall to the right. Wrapping one operand in QByteArray makes
            // the comparison go by content and not by pointer.
            const bool isLeft = QByteArray(caption).contains("Left") || caption == QByteArray("Label1") ||
                                caption == QByteArray("Label2");
            QCOMPARE(child<QLabel>(caption)->accessibleName(), (isLeft ? left : right) + QLatin1String(role));
            // The visible captions stay short and carry no team name. They depend on the role
            // alone, so " team bags list" expects "Bags".
            QCOMPARE(child<QLabel>(caption)->text(),
                     QString::fromLatin1(QByteArray(role).contains("bags") ? "Bags" : "Score"));
        }
    }

    // Answers the next modal message box from a timer: the press that opens it blocks in the box's own loop.
    static void answerNextBox(std::function<void(QMessageBox *)> answer) { answerNextMessageBox(std::move(answer)); }

    // Owned by this class: made in init(), deleted in cleanup(), and null in between.
    ScoreSheetPanel *m_panel = nullptr;
    // Filled by FakePrompter in the order of the boxes. It stays empty of anything shown after a
    // test has put in another prompter.
    QList<Shown> m_shown;
    // Answers for the coming questions, first in, first out. True keeps the entry open, false
    // posts the game.
    QList<bool> m_answers;
};

// Supplies main(), which creates the application object and runs the tests. The include after it
// is needed because the class with Q_OBJECT is defined in a source file, so its generated code has
// to be compiled along with it.
QTEST_MAIN(TestScoreSheetPanel)
#include "tst_scoresheetpanel.moc"
