// A seeded random walk over the real main window: thousands of clicks, double-clicks, key presses and typed texts,
// with the whole window checked against the monkey's own model after every single action.
//
//   BIDTALLY_MONKEY_SEED     seed of the walk, decimal or "0x" and hexadecimal (a fixed one by default); printed
//                            in decimal at the start, with its replay line, and on failure
//   BIDTALLY_MONKEY_ACTIONS  number of actions (10000 by default)
//
// A failure names the seed, the action number and the last actions, so the same walk can be replayed. Only the
// moments at which a hand flash ends depend on the machine's speed; everything the walk does depends on the seed.

#include "MonkeyModel.h"
#include "TextFit.h"

#include "BuildInfo.h"
#include "app/Application.h"
#include "catalogue/HandCataloguePanel.h"
#include "scoresheet/ScoreSheetPanel.h"
#include "shell/MainWindow.h"
#include "shell/VersionText.h"
#include "ui/Clipboard.h"
#include "ui/MessagePrompter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <random>

namespace {

constexpr quint64 defaultSeed = 20250611;
constexpr int defaultActions = 10000;
// A failure raised inside act() is followed by up to twelve finished actions and names the running
// one in brackets. One raised by checkAll() comes after the history was extended, so there the
// last line is the action that has just run.
constexpr int historyLength = 12;

// checkCatalogue() expects the hand list to be yellow during a flash and light grey otherwise.
// checkSheet() expects teal in the colour square when the left total leads and orange when the
// right one does, and dark purple or dark blue for the notice line after a hand or a score copy.
// The comparison is exact, so a changed shade in the program has to be changed here too.
const QColor yellow(255, 255, 0);
const QColor lightGrey(224, 224, 224);
const QColor teal(0, 192, 192);
const QColor orange(255, 128, 0);
const QColor darkPurple(64, 0, 64);
const QColor darkBlue(0, 0, 128);

// These texts are compared character for character, double blanks and closing full stops included.
// The hand notice ends without a full stop and the score notice with one.
const QString handNotice = QStringLiteral("Hand info is copied to the clipboard");
const QString handNoticeTip = QStringLiteral(
    "The hand number, name and description have been copied to the clipboard.  You may paste this in the game room.");
const QString scoreNotice = QStringLiteral("Score info is copied to the clipboard.");
const QString scoreNoticeTip = QStringLiteral("You may paste this in the gameroom.");
// The question asks whether something needs changing, so Yes goes back to the entry and No posts
// the game. The rest of the walk depends on this direction: see chooseYes() and the posts flag in
// onClicked().
const QString confirmText = QStringLiteral("Please be sure these scores are correct.  There's no way to correct wrong "
                                           "scores or bags!  Do you need to change anything?");

// A number in decimal, or in hexadecimal after "0x" (as a commit's hash gives it).
quint64 envNumber(const char *name, quint64 fallback)
{
    const QString text = qEnvironmentVariable(name).trimmed();
    bool ok = false;
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    // The bases are given explicitly, so "010" is ten and not an octal eight, while "0x1F" loses
    // its prefix and is read as 31.
    const quint64 value = hex ? text.mid(2).toULongLong(&ok, 16) : text.toULongLong(&ok, 10);
    // An unset or empty variable, stray characters or a value past 64 bits all leave ok false and
    // give the fallback instead of a half-read number.
    return ok ? value : fallback;
}

// Puts a text into a failure message on one line and in quotes, so that leading or trailing blanks
// and control characters can be seen there.
QString visible(const QString &text)
{
    // A text of 160 units is shown whole; one of 161 is cut to its first 150 and ends in "...(161
    // chars)". The full length is kept because the very long names differ mostly in that.
    QString shown = text.size() > 160 ? text.left(150) + QStringLiteral("...(%1 chars)").arg(text.size()) : text;
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    shown.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    shown.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    // The failure reaches QFAIL as a C string, which would end at the first NUL and lose the rest
    // of the message and the replay line.
    shown.replace(QChar(0), QStringLiteral("\\0"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// Knows the Unicode line and paragraph separators, NEL, vertical tab and form feed besides LF and
// CR. It is used on the model's own score report, which has to stay on one line whatever the team
// names contain.
bool hasLineBreak(const QString &text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029) ||
            c == QChar(0x85) || c == QChar(0x0b) || c == QChar(0x0c))
            return true;
    }
    return false;
}

// One message box the score sheet asked for.
struct Prompt {
    bool question = false;
    QString title;
    QString text;
    MessagePrompter::Icon icon = MessagePrompter::Icon::None;
    // For a question, the answer drawn before the box is shown; for a plain message it stays
    // false.
    bool answerYes = false;

    // Leaves answerYes out on purpose of the comparison: onClicked() builds the expected question
    // with answerYes false, while the recorded one carries the answer that was drawn. Comparing it
    // would turn every Yes into a failure.
    bool operator==(const Prompt &other) const
    {
        return question == other.question && title == other.title && text == other.text && icon == other.icon;
    }
    QString describe() const
    {
        return QStringLiteral("%1 [%2] %3%4")
            .arg(question ? QStringLiteral("question") : QStringLiteral("message"), title, visible(text),
                 icon == MessagePrompter::Icon::Exclamation ? QStringLiteral(" (!)") : QString());
    }
};

// Qt's own warnings during the walk, but for the offscreen platform's notes on what it cannot do.
QStringList qtWarnings;
// Set in initTestCase() from what qInstallMessageHandler returns. recordWarnings() passes messages
// on to it, so the test's normal output goes on while the walk listens.
QtMessageHandler previousHandler = nullptr;

// Collects warnings and critical messages in qtWarnings, which run() looks at after every action
// and turns into a failure. Debug and info messages are only passed on.
void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        // A dropped note returns before the forwarding as well, so it appears neither in the
        // walk's verdict nor in the test output.
        if (message.startsWith(QLatin1String("This plugin does not support")))
            return;
        qtWarnings << message;
    }
    previousHandler(type, context, message);
}

class Walk;

// The score sheet's message boxes: answered by the walk at once, or now and then shown for real and answered
// from a timer.
class MonkeyPrompter : public MessagePrompter {
public:
    // The walk is only borrowed. The score sheet takes over the prompter in setUp(), so the
    // prompter lives as long as the sheet does and the Walk has to outlive the window.
    MonkeyPrompter(Walk *walk, QWidget *owner)
        : m_walk(walk)
        , m_real(owner)
    {}
    void information(const QString &title, const QString &text, Icon icon) override;
    bool askYesNo(const QString &title, const QString &text) override;

private:
    Walk *m_walk;
    MessageBoxPrompter m_real;
};

// Drives the window and keeps a model of it side by side. Each round of run() performs one action
// through act(), lets Qt deliver what is pending and compares everything visible with the model in
// checkAll(). The model moves in slots connected to the program's own signals (press, click, flash
// end, version pick) and, for copies, just before the input is sent. Modal windows block act(), so
// a timer finds and answers them from inside their event loop. The first failure is kept and ends
// the walk.
class Walk : public QObject {
public:
    Walk(quint64 seed, int actions)
        : m_seed(seed)
        , m_actions(actions)
        , m_rng(seed)
        , m_side(seed)
    {}

    // Returns true when nothing failed. A walk that passes has also closed the window and seen it
    // destroyed.
    bool run();
    QString failure() const { return m_failure; }
    QString summary() const { return m_summary; }

    // Called by the prompter.
    void prompted(const Prompt &prompt) { m_prompts.append(prompt); }
    // Yes keeps the entry open, so about seven in ten presses with a complete, valid entry post a
    // game. The draw comes from m_side, so it does not shift the choice of later actions.
    bool chooseYes() { return chance(m_side, 0.3); }
    // About one prompt in twenty opens a real message box; the others are answered in code at
    // once, which keeps thousands of actions quick.
    bool useRealBox() { return chance(m_side, 0.05); }
    // Has to be called before the real box opens: opening it blocks the caller, and
    // driveMessageBox() compares the box with this prompt while the call is still waiting.
    void expectBox(const Prompt &prompt) { m_expectedBox = prompt; }
    void fail(const QString &message);

private:
    using Rng = std::mt19937_64;

    // The entry as it stood when the button went down. Posting closes the entry before onClicked()
    // runs, so the texts that were judged can no longer be read from the widgets by then.
    struct PressSnapshot {
        bool valid = false;
        QString leftName, rightName, scoreLeft, bagsLeft, scoreRight, bagsRight;
        // Length of m_prompts at the press. Everything from this index on was asked for by this
        // press; with 7 recorded before and 8 after, only entry 7 belongs to it.
        qsizetype promptsBefore = 0;
        QWidget *focus = nullptr;
    };

    enum class Notice { None, Hand, Score };
    enum class Step { Splash, Tab, ClickOk, Return, Escape, Space, CloseBox, ClickAddress, ClickOther, Answer };

    // What is known about one open modal window: the steps still to take, when it was first seen,
    // and, once a step should have closed it, since when and why. closeExpected stays invalid
    // until then, which is how pollModal() tells the two phases apart.
    struct ModalState {
        QList<Step> plan;
        QElapsedTimer opened;
        QElapsedTimer closeExpected;
        QString closeReason;
    };

    // Randomness.
    static bool chance(Rng &rng, double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    // Both ends are included, so range(rng, 0, 9) has ten outcomes. The standard leaves the
    // algorithm of these distributions to the library, so a seed replays the same walk only with
    // the same standard library.
    static int range(Rng &rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    // The list must not be empty, since the range would then run from 0 to -1. Each entry has the
    // same chance, so listing an entry twice doubles its share; the key and step lists use this as
    // their weighting.
    template <typename T> static const T &pick(Rng &rng, const QList<T> &items)
    {
        return items.at(range(rng, 0, int(items.size()) - 1));
    }

    // Texts to type.
    QString randomPiece(bool lineBreaks);
    QString randomName(bool lineBreaks);
    QString randomScore();

    // Set-up and lookup.
    bool setUp();
    template <typename T> T *child(const char *name)
    {
        // Looks through all descendants by object name. A missing widget becomes the walk's
        // failure and the result is null, which setUp() stops on before it connects anything.
        T *found = m_window->findChild<T *>(QLatin1String(name));
        if (!found)
            fail(QStringLiteral("no %1 in the main window").arg(QLatin1String(name)));
        return found;
    }

    // Actions.
    void act();
    bool reactivateMainWindow();
    void actOnPopup(QWidget *popup);
    void pressKeyOnFocus();
    void clickButton();
    void clickVersionCombo();
    void wheelOn(QWidget *widget, const QString &what);
    void clickInList(bool twice);
    void typeInto(QLineEdit *edit, const QString &what, bool score);
    void pasteInto(QLineEdit *edit, const QString &what, bool score);
    void setTextOf(QLineEdit *edit, const QString &what);
    void clickBagCombo(QComboBox *combo, const QString &what);
    void openHelp(bool about);
    void clickInert();
    void waitAWhile();
    void typeText(QWidget *target, const QString &text);
    void key(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void noteLineEditCopy(QLineEdit *edit, bool cut);
    void closeWindow();

    // What the program does, as the model sees it.
    void onPressed();
    void onClicked();
    void onFlashEnded();
    void onVersionActivated(int index);
    void expectHandCopy(int row);

    // Modal windows.
    void pollModal();
    void driveModal(QWidget *modal);
    QList<Step> planFor(QWidget *modal);
    void checkFreshDialog(QWidget *modal);
    void driveMessageBox(QMessageBox *box);
    void closeAllModals();

    // Invariants.
    void checkAll();
    void checkSheet();
    void checkCatalogue();
    void checkClipboard();
    void checkWindows();

    // Kept for the failure text and the replay line, and mixed with the action number to seed
    // m_side. Its parity also decides which side receives the landslide scores in typeInto().
    quint64 m_seed;
    int m_actions;
    // Drawn from by the actions and the closing of the window, not by the prompter or the modal
    // timer. How many steps a dialog took therefore does not change which action comes next.
    Rng m_rng;
    Rng m_side; // reseeded at every action: message box answers and dialog plans
    // Stays -1 during setUp() and the first checkAll(). The periodic checks ask for a remainder of
    // 0, which -1 does not give, so they start with action 0. A failure in setUp() then prints a
    // replay with 0 actions.
    int m_action = -1;
    QString m_failure;
    QString m_summary;
    QStringList m_history;
    QFile m_trace; // every action, when BIDTALLY_MONKEY_TRACE names a file
    // Description of the running action, emptied before act() and filled by whichever action was
    // drawn. fail() and the history both read it, so an action sets it before it sends any input.
    QString m_current;

    // Becomes null when the window is destroyed, which closeWindow() uses as its proof. The plain
    // pointers below belong to the window's children and must not be used after that.
    QPointer<MainWindow> m_window;
    HandCataloguePanel *m_catalogue = nullptr;
    ScoreSheetPanel *m_sheet = nullptr;
    QComboBox *m_versions = nullptr;
    QListWidget *m_hands = nullptr;
    QLineEdit *m_leftName = nullptr;
    QLineEdit *m_rightName = nullptr;
    QLineEdit *m_leftScore = nullptr;
    QLineEdit *m_rightScore = nullptr;
    QComboBox *m_leftBags = nullptr;
    QComboBox *m_rightBags = nullptr;
    QPushButton *m_addGameButton = nullptr;
    QList<QPlainTextEdit *> m_lists;   // score left, bags left, score right, bags right
    QList<QLineEdit *> m_totals;       // score left, bags left, score right, bags right
    QList<QWidget *> m_entryControls;  // shown while a game is entered
    QList<QWidget *> m_totalsControls; // shown while the sheet is idle
    QLabel *m_firstScoreLine = nullptr;
    QLabel *m_gamesEnteredLine = nullptr;
    QLabel *m_leadLine = nullptr;
    QLineEdit *m_leadingTeam = nullptr;
    QLabel *m_copyNotice = nullptr;
    QAction *m_exit = nullptr;
    QSize m_windowSize;
    // Number of top-level widgets once the window is up. checkAll() compares later counts with it
    // to notice dialogs or popups that pile up.
    qsizetype m_topLevels = 0;

    // The model.
    Monkey::Tally m_tally;
    // Turned on by the first click on the button and off by a click that posts. act() also reads
    // it, to offer the score and bag actions only while those controls are shown.
    bool m_entryOpen = false;
    // Set by the first click and never reset: the first-score line is expected to stay hidden from
    // then on.
    bool m_pressedOnce = false;
    // Empty until a version is picked, which goes together with a combo box index of -1 and an
    // empty hand list.
    QString m_version;
    bool m_flashing = false;
    // Text of the hand whose flash is running. It reaches m_clipboard and m_handInfo only when the
    // flash ends; another copy during the flash replaces it, and still only one flash end is
    // expected.
    QString m_pendingHand;
    QString m_handInfo;
    // What the clipboard must hold after the current action. Each action or slot that expects a
    // copy writes here, and m_clipboardWhat names the source for the failure message.
    QString m_clipboard;
    QString m_clipboardWhat = QStringLiteral("the walk's first text");
    bool m_clipboardFromProgram = false;
    Notice m_notice = Notice::None;
    PressSnapshot m_press;
    // Grows through the whole walk and is not trimmed, because PressSnapshot::promptsBefore is an
    // index into it.
    QList<Prompt> m_prompts;
    // The prompt a real box must show. driveMessageBox() takes it away, so a second box for the
    // same prompt counts as one nobody asked for.
    std::optional<Prompt> m_expectedBox;
    // Number of games whose four lines were already compared. checkSheet() starts from here, so a
    // walk with many games does not read all the old lines again after each action.
    qsizetype m_linesChecked = 0;
    // False after a version pick, so that the rows of the new list are read at the next check;
    // between picks they are read again every 500 actions.
    bool m_listChecked = false;

    // Modal handling.
    QTimer m_modalTimer;
    // True while a driveModal() call is queued but has not started, so that the 5 ms timer does
    // not queue a second one for the same state.
    bool m_modalBusy = false;
    // Keyed by the window's address. An entry is removed when the window is destroyed; otherwise a
    // later dialog at the same address would inherit a used-up plan and an old start time.
    QHash<QWidget *, ModalState> m_modals;

    // Counts for the summary.
    int m_reactivations = 0, m_focusChecks = 0;
    int m_handCopies = 0, m_flashesEnded = 0, m_realBoxes = 0, m_dialogs = 0, m_presses = 0, m_popups = 0;

    friend class MonkeyPrompter;
};

void MonkeyPrompter::information(const QString &title, const QString &text, Icon icon)
{
    const Prompt prompt{false, title, text, icon, false};
    // Recorded before any real box opens, so the order in m_prompts is the order in which the
    // sheet asked.
    m_walk->prompted(prompt);
    if (m_walk->useRealBox()) {
        m_walk->expectBox(prompt);
        m_real.information(title, text, icon);
    }
}

// Draws the answer first, whether or not a real box follows. With a real box, driveMessageBox()
// gives that answer by mouse or key, and the value that comes back must agree with it: this proves
// the path from the button pressed to the returned bool.
bool MonkeyPrompter::askYesNo(const QString &title, const QString &text)
{
    const bool yes = m_walk->chooseYes();
    const Prompt prompt{true, title, text, Icon::None, yes};
    m_walk->prompted(prompt);
    if (!m_walk->useRealBox())
        return yes;
    m_walk->expectBox(prompt);
    const bool answered = m_real.askYesNo(title, text);
    if (answered != yes)
        m_walk->fail(QStringLiteral("the question box was answered %1 but returned %2")
                         .arg(yes ? QStringLiteral("Yes") : QStringLiteral("No"),
                              answered ? QStringLiteral("Yes") : QStringLiteral("No")));
    return answered;
}

// Keeps the first message only. What fails after it is often a consequence, and run(), checkAll()
// and the modal handling all use a non-empty m_failure as the sign to stop.
void Walk::fail(const QString &message)
{
    if (!m_failure.isEmpty())
        return;
    // The action text and the message are joined with + and not passed through arg(), because
    // typed texts such as "%1" would be taken for place markers. The replay runs one action more
    // than the failing number: action 41 needs 42, numbered 0 to 41.
    m_failure = QStringLiteral("monkey failure, seed %1, action %2 (").arg(m_seed).arg(m_action) + m_current +
                QStringLiteral("): ") + message + QStringLiteral("\nlast actions:\n  ") +
                m_history.join(QStringLiteral("\n  ")) +
                QStringLiteral("\nreplay: BIDTALLY_MONKEY_SEED=%1 BIDTALLY_MONKEY_ACTIONS=%2 tst_monkey")
                    .arg(m_seed)
                    .arg(m_action + 1);
}

// ---- texts ----------------------------------------------------------------------------------------------------

QString Walk::randomPiece(bool lineBreaks)
{
    static const QList<QString> words{
        QStringLiteral("Vara"),  QStringLiteral("Vorn"),       QStringLiteral("Spades"), QStringLiteral("Team 7"),
        QStringLiteral("x"),     QStringLiteral("King's Men"), QStringLiteral("a b  c"), QStringLiteral("ALL CAPS"),
        QStringLiteral("9,999"), QStringLiteral("-100")};
    // Some entries carry invisible direction marks and overrides (U+200F, U+202E, U+061C) besides
    // right-to-left letters, so names reach the reports and labels with them.
    static const QList<QString> rtl{QStringLiteral("فريق الشمال"),      QStringLiteral("צוות אדום"),
                                    QStringLiteral("\u200Fשלום\u200F"), QStringLiteral("مرحبا 123"),
                                    QStringLiteral("\u202Eevil\u202C"), QStringLiteral("\u061Cعربي\u200E")};
    static const QList<QString> emoji{QStringLiteral("👍🏽"), QStringLiteral("👨‍👩‍👧‍👦"),
                                      QStringLiteral("🂮"),        QStringLiteral("♠️"),
                                      QStringLiteral("🇩🇪"),       QStringLiteral("🏳️‍🌈"),
                                      QStringLiteral("😀😀")};
    // Text that Qt would render as rich text if a label guessed its format. checkAll() requires
    // plain text of each label, and the messages must give such names back as typed.
    static const QList<QString> markup{QStringLiteral("<b>x</b>"),    QStringLiteral("<img src=x>"),
                                       QStringLiteral("<i>"),         QStringLiteral("&amp;"),
                                       QStringLiteral("&lt;b&gt;"),   QStringLiteral("<a href='x'>y</a>"),
                                       QStringLiteral("<br>"),        QStringLiteral("<qt>q</qt>"),
                                       QStringLiteral("<table><tr>"), QStringLiteral("<!--")};
    // Place markers of QString::arg() and characters with a meaning in source or quoted text. A
    // message built by chained arg() calls would replace a "%1" inside a team name.
    static const QList<QString> escapes{QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%L1"),
                                        QStringLiteral("%n"), QStringLiteral("\\"), QStringLiteral("'\"")};
    static const QList<QString> others{
        QStringLiteral("黑桃"),   QStringLiteral("スペード"),         QStringLiteral("Ωμέγα"),
        QStringLiteral("ß ﬁ İı"), QStringLiteral("\u00A0nbsp\u00A0"), QStringLiteral("\u200B\u200D")};
    // Three draws in ten give a plain word and one in ten each right-to-left text, emoji, marks,
    // markup and place markers. The other two give the remaining scripts, with half of one of them
    // going to line breaks and tabs when those are allowed.
    switch (range(m_rng, 0, 9)) {
    case 0:
    case 1:
    case 2:
        return pick(m_rng, words);
    case 3:
        return pick(m_rng, rtl);
    case 4:
        return pick(m_rng, emoji);
    case 5: {
        // Combining marks heaped on a base letter.
        QString text = QStringLiteral("e");
        const int marks = range(m_rng, 1, 12);
        for (int i = 0; i < marks; ++i)
            text += QChar(pick(m_rng, QList<char16_t>{0x0301, 0x0308, 0x0336, 0x20DD, 0x0489, 0x0327}));
        return text;
    }
    case 6:
        return pick(m_rng, markup);
    case 7:
        return pick(m_rng, escapes);
    case 8:
        if (lineBreaks && chance(m_rng, 0.5))
            return pick(m_rng, QList<QString>{QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\t"),
                                              QStringLiteral("a\nb")});
        return pick(m_rng, others);
    default:
        return pick(m_rng, others);
    }
}

// Of twenty draws one is empty, one is three blanks, one is very long and the other seventeen are
// one to three pieces joined without a separator.
QString Walk::randomName(bool lineBreaks)
{
    const int kind = range(m_rng, 0, 19);
    if (kind == 0)
        return QString();
    if (kind == 1)
        return QStringLiteral("   ");
    if (kind == 2) {
        // Very long text.
        QString text;
        const int length = range(m_rng, 200, 3000);
        // The drawn length is a lower bound, since the last piece may run past it. The loop ends
        // because every piece has at least one character.
        while (text.size() < length)
            text += randomPiece(lineBreaks);
        return text;
    }
    QString text;
    const int pieces = range(m_rng, 1, 3);
    for (int i = 0; i < pieces; ++i)
        text += randomPiece(lineBreaks);
    return text;
}

QString Walk::randomScore()
{
    static const QList<QString> bounds{QStringLiteral("-9999"),  QStringLiteral("9999"),  QStringLiteral("10000"),
                                       QStringLiteral("-10000"), QStringLiteral("9998"),  QStringLiteral("-9998"),
                                       QStringLiteral("0"),      QStringLiteral("-0"),    QStringLiteral("+0"),
                                       QStringLiteral("99999"),  QStringLiteral("-10001")};
    // Unusual spellings of numbers that a score may have. The worked game below pins the reading
    // of some of these forms, such as "12.0" and "1e3" as whole numbers.
    static const QList<QString> oddButValid{QStringLiteral("12.0"),   QStringLiteral("1,000"),  QStringLiteral("9,999"),
                                            QStringLiteral("-9,999"), QStringLiteral("1e3"),    QStringLiteral("+42"),
                                            QStringLiteral(" 42 "),   QStringLiteral("\t7"),    QStringLiteral("007"),
                                            QStringLiteral("5."),     QStringLiteral("9999.0"), QStringLiteral("1E3"),
                                            QStringLiteral("-1,234"), QStringLiteral("2.5e1")};
    // Fractions, broken grouping, foreign digits and symbols, and also numbers past the limit such
    // as "1E4", which is 10000. They lead to different messages in onClicked(), by the kind and
    // value that the model reads.
    static const QList<QString> invalid{
        QStringLiteral("12.5"),    QStringLiteral("-0.5"),  QStringLiteral(".5"),      QStringLiteral("1,00"),
        QStringLiteral("1,0000"),  QStringLiteral("12,34"), QStringLiteral("1e400"),   QStringLiteral("1E4"),
        QStringLiteral("10,000"),  QStringLiteral("12 34"), QStringLiteral("--5"),     QStringLiteral("+-5"),
        QStringLiteral("0x10"),    QStringLiteral("1e"),    QStringLiteral("e5"),      QStringLiteral(",5"),
        QStringLiteral("5,"),      QStringLiteral("١٢"),    QStringLiteral("４２"),    QStringLiteral("½"),
        QStringLiteral("Ⅻ"),       QStringLiteral("∞"),     QStringLiteral("NaN"),     QStringLiteral("inf"),
        QStringLiteral("1.000,5"), QStringLiteral("12abc"), QStringLiteral("<b>5</b>")};
    // Out of a hundred: 60 ordinary scores, 8 from the whole allowed range, 8 at or near its
    // bounds, 8 odd spellings, 9 invalid texts, 4 empty or blank ones and 3 names typed into the
    // score box.
    const int kind = range(m_rng, 0, 99);
    if (kind < 60) {
        // An ordinary game score.
        return QString::number(range(m_rng, -30, 60) * 10 + (chance(m_rng, 0.2) ? range(m_rng, -9, 9) : 0));
    }
    if (kind < 68)
        return QString::number(range(m_rng, -9999, 9999));
    if (kind < 76)
        return pick(m_rng, bounds);
    if (kind < 84)
        return pick(m_rng, oddButValid);
    if (kind < 93)
        return pick(m_rng, invalid);
    if (kind < 97)
        return pick(m_rng, QList<QString>{QString(), QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("\t")});
    return randomName(false);
}

// ---- set-up -----------------------------------------------------------------------------------------------------

bool Walk::setUp()
{
    m_window = new MainWindow;
    m_window->showCentred();
    // Key presses go to the focus widget of the active window, so the walk cannot start before the
    // window is both exposed and active.
    if (!QTest::qWaitForWindowExposed(m_window) || !QTest::qWaitForWindowActive(m_window)) {
        fail(QStringLiteral("the main window did not show"));
        return false;
    }
    m_catalogue = m_window->handCatalogue();
    m_sheet = m_window->scoreSheet();
    // From here on the sheet's messages come to the walk. The sheet owns the prompter, and the
    // sheet is also passed on as the owner for the real boxes.
    m_sheet->setPrompter(std::make_unique<MonkeyPrompter>(this, m_sheet));

    m_versions = child<QComboBox>("cmbVersion");
    m_hands = child<QListWidget>("lstHands");
    m_leftName = child<QLineEdit>("txtTeamVara");
    m_rightName = child<QLineEdit>("txtTeamVorn");
    m_leftScore = child<QLineEdit>("txtScoreLeft");
    m_rightScore = child<QLineEdit>("txtScoreRight");
    m_leftBags = child<QComboBox>("cmbBagsLeft");
    m_rightBags = child<QComboBox>("cmbBagsRight");
    m_addGameButton = child<QPushButton>("cmdAddGame");
    for (const char *name : {"txtScoreListLeft", "txtBagsListLeft", "txtScoreListRight", "txtBagsListRight"})
        m_lists << child<QPlainTextEdit>(name);
    for (const char *name : {"txtTotalScoreLeft", "txtTotalBagsLeft", "txtTotalScoreRight", "txtTotalBagsRight"})
        m_totals << child<QLineEdit>(name);
    // These must be visible exactly while a game is being entered and the group below exactly
    // while none is; checkSheet() tests each control of both groups after every action.
    for (const char *name : {"txtScoreLeft", "cmbBagsLeft", "txtScoreRight", "cmbBagsRight", "lblScoreLeft",
                             "lblBagsLeft", "lblScoreRight", "lblBagsRight"})
        m_entryControls << child<QWidget>(name);
    for (const char *name : {"txtTotalScoreLeft", "txtTotalBagsLeft", "txtTotalScoreRight", "txtTotalBagsRight",
                             "linLeft", "linMiddle", "linRight", "linBottom"})
        m_totalsControls << child<QWidget>(name);
    m_firstScoreLine = child<QLabel>("lblFirstScore");
    m_gamesEnteredLine = child<QLabel>("lblGamesEntered");
    m_leadLine = child<QLabel>("lblWinningTeam");
    m_leadingTeam = child<QLineEdit>("txtWinningTeam");
    m_copyNotice = child<QLabel>("lblClipboard");
    m_exit = child<QAction>("mnuFileExit");
    // The timer is looked up by name so that the walk can hear its timeout directly and learn of a
    // flash's end in the same event as the program.
    auto *flashTimer = m_catalogue ? m_catalogue->findChild<QTimer *>(QStringLiteral("flashTimer")) : nullptr;
    if (!flashTimer)
        fail(QStringLiteral("no flash timer in the hand catalogue"));
    QStringList offered;
    for (int i = 0; i < m_versions->count(); ++i)
        offered << m_versions->itemText(i);
    if (offered != HandLines::names())
        fail(QStringLiteral("the version list offers %1, expected %2")
                 .arg(offered.join(QStringLiteral(", ")), HandLines::names().join(QStringLiteral(", "))));
    // Any widget that was not found has recorded a failure by now, so the connections below are
    // made only when all the pointers are set.
    if (!m_failure.isEmpty())
        return false;

    // The walk's own connections come after the program's, so they see what the program has just done.
    connect(m_addGameButton, &QPushButton::pressed, this, &Walk::onPressed);
    connect(m_addGameButton, &QPushButton::clicked, this, &Walk::onClicked);
    connect(flashTimer, &QTimer::timeout, this, &Walk::onFlashEnded);
    connect(m_versions, &QComboBox::activated, this, &Walk::onVersionActivated);
    connect(m_window, &QObject::destroyed, this, [this] { m_window = nullptr; });

    // Nothing has touched the window yet, so this checks the starting focus. pressKeyOnFocus()
    // relies on a known focus as well, and Space or Enter on the button starts the first entry.
    if (QApplication::focusWidget() != m_addGameButton)
        fail(QStringLiteral("the window opens with the focus on %1, not on the button")
                 .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                  : QStringLiteral("nothing")));
    // Taken after the window was shown. checkAll() accepts no other size afterwards, so no typed
    // name or message may stretch the window.
    m_windowSize = m_window->size();
    m_topLevels = QApplication::topLevelWidgets().size();
    // Gives the clipboard a known content before the first action; whatever was there before the
    // test would otherwise fail the first checkClipboard().
    m_clipboard = QStringLiteral("monkey seed %1").arg(m_seed);
    QGuiApplication::clipboard()->setText(m_clipboard);

    // The timer also fires inside the event loop that a modal dialog runs. That is how the walk
    // can answer a dialog while the click that opened it has not returned yet.
    m_modalTimer.setInterval(5);
    connect(&m_modalTimer, &QTimer::timeout, this, &Walk::pollModal);
    m_modalTimer.start();
    return true;
}

// ---- the walk ---------------------------------------------------------------------------------------------------

bool Walk::run()
{
    // Printed before anything is shown, so even a crash in the middle leaves the seed and the
    // replay line in the log.
    qInfo("monkey: seed %llu, %d actions; replay: BIDTALLY_MONKEY_SEED=%llu BIDTALLY_MONKEY_ACTIONS=%d tst_monkey",
          static_cast<unsigned long long>(m_seed), m_actions, static_cast<unsigned long long>(m_seed), m_actions);
    QElapsedTimer clock;
    clock.start();
    if (qEnvironmentVariableIsSet("BIDTALLY_MONKEY_TRACE")) {
        m_trace.setFileName(qEnvironmentVariable("BIDTALLY_MONKEY_TRACE"));
        // The warning below passes through recordWarnings() like any other, so a trace file that
        // cannot be opened ends the walk after its first action.
        if (!m_trace.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qWarning("monkey: cannot write the trace");
    }
    if (!setUp())
        return false;
    checkAll();
    for (m_action = 0; m_action < m_actions && m_failure.isEmpty(); ++m_action) {
        // Gives each action its own stream for prompts and dialogs, so the number of draws made in
        // one action does not influence the dialogs of the next. The product may exceed 64 bits;
        // unsigned arithmetic wraps, which is all a seed needs.
        m_side.seed(m_seed * 0x9E3779B97F4A7C15ull + quint64(m_action));
        m_current.clear();
        act();
        // Delivers posted events and expired timers, such as a flash that is due, before the
        // window is compared with the model.
        QCoreApplication::processEvents();
        m_history.append(QStringLiteral("#%1 %2").arg(m_action).arg(m_current));
        if (m_trace.isOpen())
            m_trace.write((m_history.last() + QLatin1Char('\n')).toUtf8());
        // Trimmed after the trace was written, so the trace holds all the actions and the failure
        // text only the last ones.
        if (m_history.size() > historyLength)
            m_history.removeFirst();
        if (m_failure.isEmpty())
            checkAll();
        // Read after the checks, so a warning caused by the checking itself is reported too.
        if (!qtWarnings.isEmpty())
            fail(QStringLiteral("Qt warned: ") + qtWarnings.join(QStringLiteral("; ")));
    }
    // A failed walk leaves the window as it is: its state no longer matches the model, and the
    // first failure is the one to report.
    if (m_failure.isEmpty())
        closeWindow();
    m_modalTimer.stop();
    const double seconds = double(clock.elapsed()) / 1000.0;
    // m_action has gone up once more after the last action, so it is the number of actions carried
    // out and not the index of the last one.
    m_summary = QStringLiteral("monkey: seed %1: %2 actions in %3 s (%4 actions/s); %5 games posted, %6 presses, "
                               "%7 hand copies (%8 flashes ended), %9 real message boxes, %10 dialogs, %11 popups, %12 "
                               "window activations, %13 focus moves checked")
                    .arg(m_seed)
                    .arg(m_action)
                    .arg(seconds, 0, 'f', 1)
                    .arg(seconds > 0 ? double(m_action) / seconds : 0.0, 0, 'f', 0)
                    .arg(m_tally.games())
                    .arg(m_presses)
                    .arg(m_handCopies)
                    .arg(m_flashesEnded)
                    .arg(m_realBoxes)
                    .arg(m_dialogs)
                    .arg(m_popups)
                    .arg(m_reactivations)
                    .arg(m_focusChecks);
    // After a walk that passed, the window is gone already. Otherwise it is deleted here, while
    // this Walk still exists, because the prompter inside it points back to the walk.
    if (m_window)
        delete m_window.data();
    return m_failure.isEmpty();
}

// The window manager's part: the main window is active again once a dialog has gone.
bool Walk::reactivateMainWindow()
{
    // An open popup is left alone: act() handles it next, and it may have been opened by the last
    // action on purpose.
    if (QApplication::activeWindow() != m_window && !QApplication::activePopupWidget()) {
        ++m_reactivations;
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window, 1000)) {
            fail(QStringLiteral("the main window does not become active again"));
            return false;
        }
    }
    return true;
}

// Performs exactly one action. An open popup goes first, because it holds the mouse and the
// keyboard; otherwise one of the weighted choices is drawn. The weights follow the state of the
// entry, so a walk of thousands of steps really posts games and does not drift among half-filled
// forms.
void Walk::act()
{
    if (!reactivateMainWindow())
        return;
    if (QWidget *popup = QApplication::activePopupWidget()) {
        actOnPopup(popup);
        return;
    }
    struct Choice {
        double weight;
        std::function<void()> action;
    };
    QList<Choice> choices;
    auto add = [&choices](double weight, std::function<void()> action) { choices.append({weight, std::move(action)}); };

    // Weights: mostly the game's own road (enter scores, post them, copy hands), with everything else mixed in.
    const bool entry = m_entryOpen;
    // The same condition that onClicked() sets for a score that can be posted: a whole number from
    // -9999 to 9999. Here it only steers the weights; a score that is not well formed can still be
    // sent by the button.
    auto wellFormed = [](const QLineEdit *score) {
        const Monkey::ScoreReading reading = Monkey::readScore(score->text());
        return reading.kind == Monkey::ScoreReading::Whole && std::abs(reading.value) <= 9999;
    };
    // With both scores and both bag counts in place, the button's weight rises from 1.5 to 10. The
    // lower weight still sends unfinished entries now and then, which is what brings up the error
    // messages.
    const bool ready = entry && wellFormed(m_leftScore) && wellFormed(m_rightScore) &&
                       !m_leftBags->currentText().isEmpty() && !m_rightBags->currentText().isEmpty();
    // Weights are relative and need not add up to anything. While no game is entered and hands are
    // listed they sum to 14.95, so the button's 3 means about one action in five.
    add(entry ? (ready ? 10 : 1.5) : 3, [this] { clickButton(); });
    add(4, [this] { pressKeyOnFocus(); });
    add(0.8, [this] { clickVersionCombo(); });
    add(0.3, [this] { wheelOn(m_versions, QStringLiteral("version list")); });
    // Without rows a double-click can only hit empty room, so it is drawn rarely until a version
    // has been picked.
    add(m_hands->count() ? 2.5 : 0.3, [this] { clickInList(true); });
    add(1.2, [this] { clickInList(false); });
    add(0.4, [this] { wheelOn(m_hands->viewport(), QStringLiteral("hand list")); });
    add(0.3, [this] { wheelOn(pick(m_rng, m_lists)->viewport(), QStringLiteral("running list")); });
    add(0.8, [this] { typeInto(chance(m_rng, 0.5) ? m_leftName : m_rightName, QStringLiteral("name"), false); });
    add(0.3, [this] { pasteInto(chance(m_rng, 0.5) ? m_leftName : m_rightName, QStringLiteral("name"), false); });
    add(0.1, [this] { setTextOf(chance(m_rng, 0.5) ? m_leftName : m_rightName, QStringLiteral("name")); });
    add(0.15, [this] { openHelp(true); });
    add(0.15, [this] { openHelp(false); });
    add(0.6, [this] { clickInert(); });
    add(0.35, [this] { waitAWhile(); });
    // Offered only during an entry, since these controls are hidden otherwise. A score that is not
    // yet well formed weighs 6 and an empty bag box 5, so the entry fills up within a few actions;
    // later they drop to 0.8 and 0.6 and are changed only occasionally.
    if (entry) {
        for (QLineEdit *score : {m_leftScore, m_rightScore}) {
            add(wellFormed(score) ? 0.8 : 6, [this, score] { typeInto(score, QStringLiteral("score"), true); });
            add(0.3, [this, score] { pasteInto(score, QStringLiteral("score"), true); });
        }
        add(0.05, [this] { setTextOf(chance(m_rng, 0.5) ? m_leftScore : m_rightScore, QStringLiteral("score")); });
        for (QComboBox *bags : {m_leftBags, m_rightBags}) {
            const bool empty = bags->currentText().isEmpty();
            add(empty ? 5 : 0.6, [this, bags] { clickBagCombo(bags, QStringLiteral("bags")); });
            add(0.3, [this, bags] { wheelOn(bags, QStringLiteral("bags")); });
        }
    }
    double total = 0;
    for (const Choice &choice : choices)
        total += choice.weight;
    double at = std::uniform_real_distribution<double>(0, total)(m_rng);
    for (const Choice &choice : choices) {
        // Walks along the weights until the drawn value is used up. With weights 3 and 4 and a
        // draw of 5, the first leaves 2 and the second -2, so the second action runs.
        at -= choice.weight;
        if (at <= 0) {
            choice.action();
            return;
        }
    }
    // Reached only when rounding leaves a tiny rest above zero after the last weight.
    choices.last().action();
}

void Walk::key(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(target, key, modifiers);
}

// Types text key by key: printable ASCII as the keys that make it, everything else as key events that carry one
// character each (as a keyboard layout or an input method sends them).
void Walk::typeText(QWidget *target, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        QString one(c);
        // A surrogate pair is one character and goes out in one key event. A lone half is sent by
        // itself, as there is nothing to join it with.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            one += text.at(++i);
        // Tabs and other control characters do not pass this test and travel as text on an unknown
        // key. A typed "\t7" therefore brings a tab into the score box as text instead of moving
        // the focus with the Tab key.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(target, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, one, Qt::NoModifier);
    }
}

// Sends one key to whatever has the focus, chosen from keys that suit that kind of widget. Effects
// that the model has to know of, a copy or a new hand flash, are noted before the key goes out,
// and the expected focus after Tab is worked out from the state before it.
void Walk::pressKeyOnFocus()
{
    // A focus in another window, or none, is replaced by the main window itself, so the key has a
    // receiver in the window under test.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != m_window)
        focus = m_window;
    const QString where =
        focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className()) : focus->objectName();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *name;
    };
    QList<Key> keys{{Qt::Key_Tab, Qt::NoModifier, "Tab"},
                    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
                    {Qt::Key_Escape, Qt::NoModifier, "Escape"}};
    // The menus are opened this way only rarely, because each open menu takes the following
    // actions until it is closed again.
    if (chance(m_rng, 0.03))
        keys << Key{Qt::Key_H, Qt::AltModifier, "Alt+H"} << Key{Qt::Key_F, Qt::AltModifier, "Alt+F"};
    // Letters and digits are left out where they search a list: whether two of them make one search depends on
    // the time between them, and so on the machine's speed, and the walk would not replay.
    auto *edit = qobject_cast<QLineEdit *>(focus);
    if (edit) {
        keys << Key{Qt::Key_Backspace, Qt::NoModifier, "Backspace"} << Key{Qt::Key_Delete, Qt::NoModifier, "Delete"}
             << Key{Qt::Key_Left, Qt::NoModifier, "Left"} << Key{Qt::Key_End, Qt::ShiftModifier, "Shift+End"}
             << Key{Qt::Key_Home, Qt::NoModifier, "Home"} << Key{Qt::Key_A, Qt::ControlModifier, "Ctrl+A"}
             << Key{Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"} << Key{Qt::Key_C, Qt::ControlModifier, "Ctrl+C"}
             << Key{Qt::Key_X, Qt::ControlModifier, "Ctrl+X"} << Key{Qt::Key_Return, Qt::NoModifier, "Return"}
             << Key{Qt::Key_5, Qt::NoModifier, "5"} << Key{Qt::Key_Minus, Qt::NoModifier, "-"};
    } else if (qobject_cast<QListWidget *>(focus)) {
        // Down and Return are listed twice to make them twice as likely: moving to a hand and
        // copying it is the main use of this list.
        keys << Key{Qt::Key_Down, Qt::NoModifier, "Down"} << Key{Qt::Key_Up, Qt::NoModifier, "Up"}
             << Key{Qt::Key_Down, Qt::NoModifier, "Down"} << Key{Qt::Key_Home, Qt::NoModifier, "Home"}
             << Key{Qt::Key_End, Qt::NoModifier, "End"} << Key{Qt::Key_PageDown, Qt::NoModifier, "PageDown"}
             << Key{Qt::Key_Return, Qt::NoModifier, "Return"} << Key{Qt::Key_Return, Qt::NoModifier, "Return"}
             << Key{Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"} << Key{Qt::Key_PageUp, Qt::NoModifier, "PageUp"}
             << Key{Qt::Key_Space, Qt::NoModifier, "Space"};
    } else if (qobject_cast<QComboBox *>(focus)) {
        keys << Key{Qt::Key_Down, Qt::NoModifier, "Down"} << Key{Qt::Key_Up, Qt::NoModifier, "Up"}
             << Key{Qt::Key_Home, Qt::NoModifier, "Home"} << Key{Qt::Key_End, Qt::NoModifier, "End"}
             << Key{Qt::Key_PageDown, Qt::NoModifier, "PageDown"} << Key{Qt::Key_PageUp, Qt::NoModifier, "PageUp"}
             << Key{Qt::Key_F4, Qt::NoModifier, "F4"} << Key{Qt::Key_Down, Qt::AltModifier, "Alt+Down"};
    } else if (qobject_cast<QPushButton *>(focus)) {
        keys << Key{Qt::Key_Space, Qt::NoModifier, "Space"} << Key{Qt::Key_Space, Qt::NoModifier, "Space"}
             << Key{Qt::Key_Return, Qt::NoModifier, "Return"};
    } else if (qobject_cast<QPlainTextEdit *>(focus)) {
        keys << Key{Qt::Key_Down, Qt::NoModifier, "Down"} << Key{Qt::Key_PageUp, Qt::NoModifier, "PageUp"}
             << Key{Qt::Key_End, Qt::ControlModifier, "Ctrl+End"} << Key{Qt::Key_A, Qt::ControlModifier, "Ctrl+A"};
    } else if (qobject_cast<QMenuBar *>(focus)) {
        keys << Key{Qt::Key_Left, Qt::NoModifier, "Left"} << Key{Qt::Key_Right, Qt::NoModifier, "Right"}
             << Key{Qt::Key_Down, Qt::NoModifier, "Down"};
    }
    const Key chosen = pick(m_rng, keys);
    m_current = QStringLiteral("key %1 on %2").arg(QLatin1String(chosen.name), where);

    // What the key means for the model: a copy out of a text box, a hand copy from the list.
    if (edit && chosen.modifiers == Qt::ControlModifier && (chosen.key == Qt::Key_C || chosen.key == Qt::Key_X))
        noteLineEditCopy(edit, chosen.key == Qt::Key_X);
    // The model is told first. Once the key is sent the program starts its flash, and the slot for
    // the flash's end fails when m_flashing was not set by then.
    if (focus == m_hands && (chosen.key == Qt::Key_Return || chosen.key == Qt::Key_Enter)) {
        // Enter copies the hand with the focus frame, the current one, selected or not.
        if (QListWidgetItem *current = m_hands->currentItem())
            expectHandCopy(m_hands->row(current));
    }
    // Tab and Shift+Tab follow the focus order of the sheet and the catalogue, skipping hidden controls.
    QWidget *expectedFocus = nullptr;
    if (chosen.key == Qt::Key_Tab || chosen.key == Qt::Key_Backtab) {
        QList<QWidget *> chain;
        for (QWidget *widget : std::initializer_list<QWidget *>{m_leftScore, m_leftBags, m_rightScore, m_rightBags,
                                                                m_addGameButton, m_versions, m_hands}) {
            // While no game is entered the four entry controls are hidden, and the chain is
            // button, version list, hand list; Tab on the button must then reach the version list.
            // During an entry the chain has all seven.
            if (widget->isVisible())
                chain << widget;
        }
        // A focus outside the chain, such as a team name or a running list, gives -1, and then
        // nothing is expected of the key beyond the usual checks.
        const qsizetype at = chain.indexOf(focus);
        if (at >= 0) {
            const qsizetype next = chosen.key == Qt::Key_Tab ? at + 1 : at - 1;
            // No expectation is made past either end of the chain, because the focus goes on there
            // to widgets that are not listed here.
            if (next >= 0 && next < chain.size())
                expectedFocus = chain.at(next);
        }
    }
    key(focus, chosen.key, chosen.modifiers);
    if (expectedFocus)
        ++m_focusChecks;
    if (expectedFocus && QApplication::focusWidget() != expectedFocus)
        fail(QStringLiteral("%1 moved the focus from %2 to %3, expected %4")
                 .arg(QLatin1String(chosen.name), where,
                      QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                  : QStringLiteral("nothing"),
                      expectedFocus->objectName()));
}

void Walk::noteLineEditCopy(QLineEdit *edit, bool cut)
{
    // Without a selection Ctrl+C and Ctrl+X leave the clipboard alone, and a read-only box refuses
    // to cut but still copies. In those cases the model keeps its old clipboard text.
    if (!edit->hasSelectedText() || (cut && edit->isReadOnly()))
        return;
    // Read before the key is sent, since a cut removes the selection together with the text.
    m_clipboard = edit->selectedText();
    m_clipboardWhat = QStringLiteral("text copied out of %1").arg(edit->objectName());
    m_clipboardFromProgram = false;
}

void Walk::clickButton()
{
    m_current = QStringLiteral("click %1").arg(visible(m_addGameButton->text()));
    // Sends press and release, so onPressed() and onClicked() have both run when this returns. If
    // the press opens a real message box, the call waits here until the modal timer has answered
    // it.
    QTest::mouseClick(m_addGameButton, Qt::LeftButton);
}

void Walk::clickVersionCombo()
{
    m_current = QStringLiteral("click the version list");
    // Opens the list only. Picking from it, or closing it, is left to actOnPopup() in one of the
    // next actions.
    QTest::mouseClick(m_versions, Qt::LeftButton);
}

void Walk::wheelOn(QWidget *widget, const QString &what)
{
    if (!widget->isVisible()) {
        m_current = QStringLiteral("wheel over the hidden %1: skipped").arg(what);
        return;
    }
    // Zero is a possible draw and sends a wheel event without movement. One step is 120 units, and
    // the sign is turned: 2 steps become -240, which scrolls down.
    const int steps = range(m_rng, -3, 3);
    m_current = QStringLiteral("wheel %1 over the %2").arg(steps).arg(what);
    const QPointF local = QPointF(widget->rect().center());
    QWheelEvent wheel(local, widget->mapToGlobal(local), QPoint(), QPoint(0, -120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

void Walk::clickInList(bool twice)
{
    QWidget *viewport = m_hands->viewport();
    // Mostly on a row in view, now and then anywhere, the empty room below the rows included.
    QPoint at(range(m_rng, 1, viewport->width() - 2), range(m_rng, 1, viewport->height() - 2));
    // Only rows that lie wholly in the viewport are candidates. If there is none, the random point
    // from above stays.
    if (m_hands->count() > 0 && chance(m_rng, 0.85)) {
        QList<QListWidgetItem *> inView;
        for (int row = 0; row < m_hands->count(); ++row) {
            QListWidgetItem *item = m_hands->item(row);
            if (viewport->rect().contains(m_hands->visualItemRect(item)))
                inView << item;
        }
        if (!inView.isEmpty())
            at = m_hands->visualItemRect(pick(m_rng, inView)).center();
    }
    // A row cut by the list's edge scrolls into view half a second after a click, whenever the walk gets there:
    // such rows are left alone, so that the walk stays the same from run to run.
    if (QListWidgetItem *cut = m_hands->itemAt(at); cut && !viewport->rect().contains(m_hands->visualItemRect(cut)))
        at = QPoint(at.x(), viewport->height() + 10);
    // Looked up only now because the point may just have been moved. Row -1 in the history stands
    // for a point with no row under it.
    QListWidgetItem *item = m_hands->itemAt(at);
    const int row = item ? m_hands->row(item) : -1;
    m_current = QStringLiteral("%1 in the hand list at row %2")
                    .arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"))
                    .arg(row);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    // The single click comes first, as with a real mouse. The copy is expected from the
    // double-click only, so the model is told between the two, and only when there is a row under
    // the pointer.
    if (twice) {
        if (item)
            expectHandCopy(row);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
    }
}

// Clicks into the box, selects the old text in most cases and enters a new one, either key by key
// or in one piece. The model is not told anything: a score or name counts only once onPressed()
// reads it from the widget.
void Walk::typeInto(QLineEdit *edit, const QString &what, bool score)
{
    if (!edit->isVisible()) {
        m_current = QStringLiteral("type into the hidden %1: skipped").arg(what);
        return;
    }
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    const bool replace = chance(m_rng, score ? 0.8 : 0.6);
    if (replace)
        key(edit, Qt::Key_A, Qt::ControlModifier);
    // Now and then a landslide, always for the same side, so that totals and leads grow long.
    const bool favoured = (edit == m_leftScore) == (m_seed % 2 == 0);
    // An even seed favours the left side and an odd one the right. With the default seed, which is
    // odd, the 12 in 100 extreme scores are 9999 on the right and -9999 on the left, so the lead
    // keeps growing in one direction.
    QString text =
        score ? (chance(m_rng, 0.12) ? (favoured ? QStringLiteral("9999") : QStringLiteral("-9999")) : randomScore())
              : randomName(false);
    const bool long_ = text.size() > 80;
    m_current =
        QStringLiteral("%1 %2 into %3")
            .arg(replace ? QStringLiteral("replace with") : QStringLiteral("type"), visible(text), edit->objectName());
    // There is nothing to type for an empty text, so the selected old text is deleted instead.
    // Without the selection an empty text changes nothing.
    if (text.isEmpty() && replace) {
        key(edit, Qt::Key_Backspace);
    } else if (long_ || chance(m_rng, 0.1)) {
        // Long texts come in at once, as an input method commits them.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
        m_current += QStringLiteral(" (input method)");
    } else {
        typeText(edit, text);
    }
}

void Walk::pasteInto(QLineEdit *edit, const QString &what, bool score)
{
    if (!edit->isVisible()) {
        m_current = QStringLiteral("paste into the hidden %1: skipped").arg(what);
        return;
    }
    // The user copied a text somewhere else and pastes it here.
    const QString text =
        score ? (chance(m_rng, 0.5) ? randomScore() : randomScore() + QStringLiteral("\n")) : randomName(true);
    // The description shows the whole text, line breaks as "\n", even though a one-line box may
    // keep it in another form.
    m_current = QStringLiteral("paste %1 into %2").arg(visible(text), edit->objectName());
    QGuiApplication::clipboard()->setText(text);
    // Pasting does not change the clipboard, so the model expects it to hold exactly this text
    // afterwards, a trailing line break included.
    m_clipboard = text;
    m_clipboardWhat = QStringLiteral("a text the user copied elsewhere");
    m_clipboardFromProgram = false;
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    if (chance(m_rng, 0.6))
        key(edit, Qt::Key_A, Qt::ControlModifier);
    key(edit, Qt::Key_V, Qt::ControlModifier);
}

void Walk::setTextOf(QLineEdit *edit, const QString &what)
{
    // Characters that no key or paste brings in: NUL, lone surrogates, other control characters. (Line breaks
    // come in through pastes only, so that a walk that meets them shows how a user gets them there.)
    QString text = randomName(false);
    const int extras = range(m_rng, 1, 3);
    for (int i = 0; i < extras; ++i) {
        const QList<char16_t> odd{0x0000, 0xD800, 0xDFFF, 0x0007, 0x001B, 0xFFFE};
        // Any position from 0 to the full length may be drawn, so an odd character can also land
        // inside a surrogate pair and leave two lone halves.
        text.insert(range(m_rng, 0, int(text.size())), QChar(pick(m_rng, odd)));
    }
    m_current = QStringLiteral("set the %1 %2 to %3").arg(what, edit->objectName(), visible(text));
    edit->setText(text);
}

void Walk::clickBagCombo(QComboBox *combo, const QString &what)
{
    if (!combo->isVisible()) {
        m_current = QStringLiteral("click the hidden %1: skipped").arg(what);
        return;
    }
    m_current = QStringLiteral("click %1").arg(combo->objectName());
    // Opens the list of ten bag counts; the count itself is picked by actOnPopup() in a later
    // action, or by the wheel or keys on the box.
    QTest::mouseClick(combo, Qt::LeftButton);
}

// Makes one move in an open menu or combo box list. The popup may stay open, and act() then comes
// back here with the next action, so longer ways through a menu arise from several actions.
void Walk::actOnPopup(QWidget *popup)
{
    ++m_popups;
    if (auto *menu = qobject_cast<QMenu *>(popup)) {
        // The menu that holds Exit is recognised by its action. It gets only Escape and arrow
        // keys, because Return or a click could close the main window in the middle of the walk.
        const bool fileMenu = menu->actions().contains(m_exit);
        QStringList options{QStringLiteral("Escape"), QStringLiteral("Down"), QStringLiteral("Up"),
                            QStringLiteral("Left"), QStringLiteral("Right")};
        if (!fileMenu) {
            options << QStringLiteral("M") << QStringLiteral("A") << QStringLiteral("click") << QStringLiteral("click");
            // Return is offered only when an entry is highlighted, so it has something to trigger.
            if (menu->activeAction())
                options << QStringLiteral("Return");
        }
        const QString chosen = pick(m_rng, options);
        m_current = QStringLiteral("%1 on the %2 menu").arg(chosen, menu->objectName());
        if (chosen == QLatin1String("Escape"))
            key(menu, Qt::Key_Escape);
        else if (chosen == QLatin1String("Down"))
            key(menu, Qt::Key_Down);
        else if (chosen == QLatin1String("Up"))
            key(menu, Qt::Key_Up);
        else if (chosen == QLatin1String("Left"))
            key(menu, Qt::Key_Left);
        else if (chosen == QLatin1String("Right"))
            key(menu, Qt::Key_Right);
        else if (chosen == QLatin1String("M"))
            key(menu, Qt::Key_M);
        else if (chosen == QLatin1String("A"))
            key(menu, Qt::Key_A);
        else if (chosen == QLatin1String("Return"))
            key(menu, Qt::Key_Return);
        else {
            // Picks among the real entries: a separator does nothing when clicked, and Exit would
            // end the walk.
            QList<QAction *> actions;
            for (QAction *action : menu->actions()) {
                if (action != m_exit && !action->isSeparator())
                    actions << action;
            }
            QAction *action = pick(m_rng, actions);
            m_current += QLatin1Char(' ') + action->objectName();
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        }
        // Arrow keys may have landed on the File menu with Exit active: the next pick on it only moves or closes.
        return;
    }
    // A combo box's list.
    auto *combo = qobject_cast<QComboBox *>(popup->parentWidget());
    // The window of an open combo box list has the combo box as its parent. Any other popup gives
    // no view and is dismissed with Escape, with its class named in the history.
    QAbstractItemView *view = combo ? combo->view() : nullptr;
    if (!view) {
        m_current =
            QStringLiteral("Escape on an unknown popup %1").arg(QLatin1String(popup->metaObject()->className()));
        key(popup, Qt::Key_Escape);
        return;
    }
    const QString name = combo->objectName();
    switch (range(m_rng, 0, 9)) {
    case 0:
    case 1:
    case 2: {
        const int row = range(m_rng, 0, combo->count() - 1);
        // The row as the popup shows it: the list may be narrower than its rows' own width.
        QRect rect = view->visualRect(view->model()->index(row, 0));
        rect.setLeft(0);
        rect.setWidth(view->viewport()->width());
        m_current = QStringLiteral("click row %1 in the %2 popup").arg(row).arg(name);
        // A pointer that has moved over the list first, as a hand on the mouse does.
        QMouseEvent far(QEvent::MouseMove, QPointF(rect.center() + QPoint(0, 30)),
                        view->viewport()->mapToGlobal(QPointF(rect.center() + QPoint(0, 30))), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &far);
        QMouseEvent near(QEvent::MouseMove, QPointF(rect.center()),
                         view->viewport()->mapToGlobal(QPointF(rect.center())), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &near);
        // Choosing a row makes the combo box emit activated. For the version list this reaches
        // onVersionActivated(), which moves the model within the same call.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        break;
    }
    case 3:
        m_current = QStringLiteral("Down in the %1 popup").arg(name);
        key(view, Qt::Key_Down);
        break;
    case 4:
        m_current = QStringLiteral("Up in the %1 popup").arg(name);
        key(view, Qt::Key_Up);
        break;
    case 5:
    case 6:
        m_current = QStringLiteral("Return in the %1 popup").arg(name);
        key(view, Qt::Key_Return);
        break;
    case 7:
        m_current = QStringLiteral("End in the %1 popup").arg(name);
        key(view, Qt::Key_End);
        break;
    case 8:
        m_current = QStringLiteral("Escape in the %1 popup").arg(name);
        key(view, Qt::Key_Escape);
        break;
    default:
        m_current = QStringLiteral("click outside the %1 popup").arg(name);
        // The point lies above and to the left of the popup, so this stands for a click elsewhere,
        // which dismisses it.
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
        break;
    }
}

// Opens one of the two Help dialogs by keyboard, mouse or its action; the mouse has two of the
// four draws. Whichever way is taken, the dialog is driven by pollModal() from its own event loop,
// and checkWindows() later requires it to be gone.
void Walk::openHelp(bool about)
{
    QAction *action =
        m_window->findChild<QAction *>(about ? QStringLiteral("mnuHelpAbout") : QStringLiteral("mnuVornInfo"));
    const QString name = about ? QStringLiteral("About") : QStringLiteral("More Vorn Duruvi Info");
    ++m_dialogs;
    switch (range(m_rng, 0, 3)) {
    case 0: {
        m_current = QStringLiteral("Help, %1 by the keyboard").arg(name);
        QWidget *focus = QApplication::focusWidget();
        // The keys go to the focus widget if it is in the main window and to the window itself
        // otherwise.
        key(focus && focus->window() == m_window ? focus : m_window, Qt::Key_H, Qt::AltModifier);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            fail(QStringLiteral("Alt+H opened no menu"));
            return;
        }
        key(menu, about ? Qt::Key_A : Qt::Key_M);
        break;
    }
    case 1:
    case 2: {
        m_current = QStringLiteral("Help, %1 by the mouse").arg(name);
        QMenuBar *bar = m_window->menuBar();
        auto *help = m_window->findChild<QMenu *>(QStringLiteral("mnuHelp"));
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(help->menuAction()).center());
        // Checked before the entry is clicked, because the geometry used next is only meaningful
        // for the open Help menu.
        if (QApplication::activePopupWidget() != help) {
            fail(QStringLiteral("a click on Help opened no Help menu"));
            return;
        }
        QTest::mouseClick(help, Qt::LeftButton, Qt::NoModifier, help->actionGeometry(action).center());
        break;
    }
    default:
        m_current = QStringLiteral("Help, %1 by its action").arg(name);
        action->trigger();
        break;
    }
}

void Walk::clickInert()
{
    // Labels, frames, lines and the status bar: clicks there do nothing.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Draws a point anywhere in the window and gives up after eight points that hit a working
        // control. The action is then noted as skipped, which still counts as an action.
        const QPoint at(range(m_rng, 0, m_window->width() - 1), range(m_rng, 0, m_window->height() - 1));
        QWidget *target = m_window->childAt(at);
        if (!target)
            target = m_window;
        // Recognised by type for labels, group boxes and the status bar, and by name for lines and
        // containers. A new passive widget of another kind is passed over until it is added here.
        const bool inert =
            qobject_cast<QLabel *>(target) || qobject_cast<QGroupBox *>(target) || qobject_cast<QStatusBar *>(target) ||
            target == m_window || target->objectName().startsWith(QLatin1String("Line")) ||
            target->objectName().startsWith(QLatin1String("lin")) ||
            target->objectName() == QLatin1String("clientArea") || target->objectName() == QLatin1String("sbPanels");
        if (!inert)
            continue;
        m_current = QStringLiteral("click on %1")
                        .arg(target->objectName().isEmpty() ? QString::fromLatin1(target->metaObject()->className())
                                                            : target->objectName());
        // The point was drawn in window coordinates and has to be turned into the target's own.
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(m_window, at));
        return;
    }
    m_current = QStringLiteral("click on nothing inert: skipped");
}

void Walk::waitAWhile()
{
    // One wait in twelve or so lasts until the flash has ended; the others are 1 to 40 ms. Many
    // flashes therefore run on over several actions, and copies, posts and version picks happen in
    // the middle of them.
    if (chance(m_rng, 0.08)) {
        m_current = QStringLiteral("wait until the flash is over");
        if (!QTest::qWaitFor([this] { return !m_catalogue->isFlashing(); }, 2000))
            fail(QStringLiteral("the flash did not end within 2 s"));
    } else {
        const int ms = range(m_rng, 1, 40);
        m_current = QStringLiteral("wait %1 ms").arg(ms);
        QTest::qWait(ms);
    }
}

// Ends a walk that passed, by Alt+F and X, by two mouse clicks or by the close box, one chance in
// three each. The window must close without a question and must really be destroyed.
void Walk::closeWindow()
{
    // With a popup open the first key or click would go to the popup and not reach the File menu.
    if (QApplication::activePopupWidget())
        key(QApplication::activePopupWidget(), Qt::Key_Escape);
    // The last action may have closed a dialog: the main window is the active one again before File is opened.
    if (!reactivateMainWindow())
        return;
    const int how = range(m_rng, 0, 2);
    if (how == 2) {
        m_current = QStringLiteral("the close box");
        m_window->close();
    } else {
        QWidget *focus = QApplication::focusWidget();
        auto *file = m_window->findChild<QMenu *>(QStringLiteral("mnuFile"));
        if (how == 0)
            key(focus && focus->window() == m_window ? focus : m_window.data(), Qt::Key_F, Qt::AltModifier);
        else
            QTest::mouseClick(m_window->menuBar(), Qt::LeftButton, Qt::NoModifier,
                              m_window->menuBar()->actionGeometry(file->menuAction()).center());
        if (QApplication::activePopupWidget() != file) {
            fail(QStringLiteral("File opened no File menu"));
            return;
        }
        m_current = how == 0 ? QStringLiteral("File, Exit by the keyboard") : QStringLiteral("File, Exit by the mouse");
        if (how == 0)
            key(file, Qt::Key_X);
        else
            QTest::mouseClick(file, Qt::LeftButton, Qt::NoModifier, file->actionGeometry(m_exit).center());
    }
    if (QApplication::activeModalWidget())
        fail(QStringLiteral("File, Exit asked a question"));
    // Qt carries out deleteLater() when control returns to the event loop, which does not happen
    // here in time. Sending the deferred deletions by hand lets the next test see whether the
    // window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_window) {
        fail(QStringLiteral("File, Exit left the main window"));
        return;
    }
    // A flash still running when the window closed has nothing left to fire at: its timer went with the panel.
    QCoreApplication::processEvents();
}

// ---- the model's view of the program's events ------------------------------------------------------------------

void Walk::expectHandCopy(int row)
{
    const std::optional<QString> line = Monkey::handLine(m_version, row);
    if (!line)
        return; // no hand of the listed version: nothing is copied
    // The text waits in m_pendingHand and the clipboard in the model stays unchanged, because the
    // copy takes effect when the flash ends. The notice line, in contrast, changes at once.
    m_pendingHand = *line;
    m_flashing = true;
    m_notice = Notice::Hand;
    ++m_handCopies;
}

void Walk::onFlashEnded()
{
    ++m_flashesEnded;
    // A flash restarted by a second copy must end once. A second timeout finds m_flashing already
    // false and is reported.
    if (!m_flashing)
        fail(QStringLiteral("a flash ended that no hand copy started"));
    // This slot runs after the program's own for the same timeout, so model and window change
    // together and no check can fall between them.
    m_flashing = false;
    m_handInfo = m_pendingHand;
    m_clipboard = m_pendingHand;
    m_notice = Notice::Hand; // the hand now on the clipboard has the last word, even after a report
    m_clipboardWhat = QStringLiteral("the hand text");
    m_clipboardFromProgram = true;
}

// Follows every pick by the user, by popup, key or wheel. checkCatalogue() then expects the hands
// of the new version, with all rows read again, while a flash that is running goes on.
void Walk::onVersionActivated(int index)
{
    m_version = m_versions->itemText(index);
    m_listChecked = false;
    if (!m_hands->selectedItems().isEmpty())
        fail(QStringLiteral("a row is selected right after picking %1").arg(m_version));
}

// Takes the snapshot when the button goes down. Pressing it by mouse or key emits pressed before
// clicked, so the program has not yet judged or cleared the entry.
void Walk::onPressed()
{
    m_press = {true,
               m_leftName->text(),
               m_rightName->text(),
               m_leftScore->text(),
               m_leftBags->currentText(),
               m_rightScore->text(),
               m_rightBags->currentText(),
               m_prompts.size(),
               m_window->focusWidget()};
}

// Works out from the snapshot what the press had to do and compares it with what it did: open the
// entry, show one particular message, or ask the question and, on No, post the game. Only the last
// case changes the tally. It is connected after the program's slot, so the result can already be
// seen in the widgets.
void Walk::onClicked()
{
    ++m_presses;
    if (!m_press.valid) {
        fail(QStringLiteral("the button was clicked without being pressed"));
        return;
    }
    const PressSnapshot s = m_press;
    // Used up at once, so a click that arrives without its own press is noticed and not judged by
    // old texts.
    m_press.valid = false;
    const QList<Prompt> shown = m_prompts.mid(s.promptsBefore);
    m_pressedOnce = true;
    // The press must leave the focus where it was. If that control was hidden by the press itself,
    // as a score box is by posting, the focus has to go somewhere else and nothing is checked.
    if (s.focus && s.focus->isVisible() && m_window->focusWidget() != s.focus)
        fail(QStringLiteral("the press moved the focus from %1 to %2")
                 .arg(s.focus->objectName(),
                      m_window->focusWidget() ? m_window->focusWidget()->objectName() : QStringLiteral("nothing")));
    // The first click only opens the entry and must not show any message, whatever the team names
    // hold.
    if (!m_entryOpen) {
        if (!shown.isEmpty())
            fail(QStringLiteral("opening the entry showed %1").arg(shown.first().describe()));
        m_entryOpen = true;
        return;
    }

    // The first check that fails, or the question.
    const QString error = QStringLiteral("Error");
    const auto message = [&](const QString &text, bool exclamation) {
        return Prompt{false, error, text,
                      exclamation ? MessagePrompter::Icon::Exclamation : MessagePrompter::Icon::None, false};
    };
    std::optional<Prompt> expected;
    Monkey::Game game;
    const Monkey::ScoreReading left = Monkey::readScore(s.scoreLeft);
    const Monkey::ScoreReading right = Monkey::readScore(s.scoreRight);
    const QString notANumber = QStringLiteral("Please enter a valid number in the Score");
    // The order is part of what is tested: all four boxes are checked for being empty before any
    // score is read. With "12.5" on the left and an empty right score, the message must be about
    // the missing right score and not about the fraction. Names are joined with + so that a "%1"
    // in a name stays as it is.
    if (s.scoreLeft.isEmpty())
        expected = message(QStringLiteral("Please enter ") + s.leftName + QStringLiteral(" team's score!"), true);
    else if (s.bagsLeft.isEmpty())
        expected =
            message(QStringLiteral("Please enter ") + s.leftName + QStringLiteral(" team's number of bags!"), true);
    else if (s.scoreRight.isEmpty())
        expected = message(QStringLiteral("Please enter ") + s.rightName + QStringLiteral(" team's score!"), true);
    else if (s.bagsRight.isEmpty())
        expected =
            message(QStringLiteral("Please enter ") + s.rightName + QStringLiteral(" team's number of bags!"), true);
    // A fraction gets the same message as a text that is no number at all (the program says so rather than
    // ending the press without a word).
    else if (left.kind != Monkey::ScoreReading::Whole)
        expected = message(notANumber, true);
    else if (left.value < -9999 || left.value > 9999)
        expected = message(
            QStringLiteral("Please enter a valid number for ") + s.leftName + QStringLiteral(" team's score."), false);
    else if (right.kind != Monkey::ScoreReading::Whole)
        expected = message(notANumber, true);
    else if (right.value < -9999 || right.value > 9999)
        expected = message(
            QStringLiteral("Please enter a valid number for ") + s.rightName + QStringLiteral(" team's score."), false);
    else
        expected = Prompt{true, QStringLiteral("Check your Scores!"), confirmText, MessagePrompter::Icon::None, false};

    // Exactly one message or question is allowed per press; none at all is as wrong as two.
    if (shown.size() != 1 || !(shown.first() == *expected)) {
        QStringList got;
        for (const Prompt &prompt : shown)
            got << prompt.describe();
        fail(QStringLiteral("pressing \"Post Score\" with scores %1 / %2, bags %3 / %4 showed [%5], expected %6")
                 .arg(visible(s.scoreLeft), visible(s.scoreRight), visible(s.bagsLeft), visible(s.bagsRight),
                      got.join(QStringLiteral("; ")), expected->describe()));
        return;
    }
    // The question asks whether something needs changing, so it is No that posts. A message of any
    // other kind never does.
    const bool posts = expected->question && !shown.first().answerYes;
    if (!posts) {
        if (m_leftScore->text() != s.scoreLeft || m_rightScore->text() != s.scoreRight ||
            m_leftBags->currentText() != s.bagsLeft || m_rightBags->currentText() != s.bagsRight)
            fail(QStringLiteral("a press that posted nothing changed the entry"));
        return;
    }
    // The checks above left only whole values from -9999 to 9999, so the conversion to int loses
    // nothing. A bag text is one of the digits 0 to 9 from the list.
    game.scoreLeft = int(left.value);
    game.bagsLeft = s.bagsLeft.toInt();
    game.scoreRight = int(right.value);
    game.bagsRight = s.bagsRight.toInt();
    // Posted before the report is made, since the report on the clipboard already counts the new
    // game. The names are those from the moment of the press.
    m_tally.post(game);
    m_entryOpen = false;
    m_clipboard = m_tally.report(s.leftName, s.rightName);
    // A test of the model itself: names with pasted line breaks must not split the report. It
    // stops an error in the model from being blamed on the program.
    if (hasLineBreak(m_clipboard))
        fail(QStringLiteral("the expected score report is not one line: ") + visible(m_clipboard));
    m_clipboardWhat = QStringLiteral("the score report");
    m_clipboardFromProgram = true;
    // The report takes over the notice even while a hand flash is running. When that flash ends,
    // onFlashEnded() gives the notice and the clipboard back to the hand.
    m_notice = Notice::Score;
}

// ---- modal windows ---------------------------------------------------------------------------------------------

void Walk::pollModal()
{
    // Called every 5 ms, also inside the event loops of dialogs. It finds the topmost modal
    // window, draws a plan when it sees the window for the first time, watches the time limits and
    // queues one step. Windows that vanish in between are simply no longer found.
    if (m_modalBusy)
        return;
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (!m_modals.contains(modal)) {
        ModalState state;
        state.opened.start();
        state.plan = planFor(modal);
        m_modals.insert(modal, state);
        // Done on first sight, before any step has changed the hint or the focus.
        checkFreshDialog(modal);
        connect(modal, &QObject::destroyed, this, [this, modal] { m_modals.remove(modal); });
    }
    ModalState &state = m_modals[modal];
    // Bounds the time for a dialog as a whole, so a step without effect cannot hang the test.
    // Closing all the modal windows lets the blocked action return and run() end with the failure.
    if (state.opened.elapsed() > 8000) {
        fail(QStringLiteral("%1 stayed open for 8 s").arg(modal->objectName()));
        closeAllModals();
        return;
    }
    // After a step that should close the window no further step is sent. It has one second to
    // vanish, and only then is it reported as still open, together with the step that should have
    // closed it.
    if (state.closeExpected.isValid()) {
        // Keys that click a button with a short animation close a little later.
        if (state.closeExpected.elapsed() < 1000)
            return;
        fail(QStringLiteral("%1 is still open after %2")
                 .arg(modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className())
                                                    : modal->objectName(),
                      state.closeReason));
        closeAllModals();
        return;
    }
    m_modalBusy = true;
    QPointer<QWidget> guarded(modal);
    // The step runs from an event of its own and not inside the timer's slot. By then the window
    // may have closed, been deleted or been covered by another one, so all three are checked
    // again.
    QTimer::singleShot(0, this, [this, guarded] {
        // Cleared before the step and not after it: pressing "Splash Screen" can open a second
        // modal window that keeps driveModal() waiting, and the timer must be able to drive that
        // one meanwhile.
        m_modalBusy = false;
        if (guarded && guarded->isVisible() && QApplication::activeModalWidget() == guarded)
            driveModal(guarded);
    });
}

// Every opening builds a dialog afresh: the About dialog with the title and version, the information dialog with
// its first hint.
void Walk::checkFreshDialog(QWidget *modal)
{
    // A label that is missing yields a note with its name, which fails the comparison and appears
    // in the message, so no separate test for null is needed.
    auto text = [modal](const char *name) {
        auto *label = modal->findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
    };
    if (modal->objectName() == QLatin1String("frmAbout")) {
        if (text("lblTitle") != QString::fromUtf8(BuildInfo::applicationName) || text("lblVersion") != versionText())
            fail(QStringLiteral("the About dialog shows %1 %2")
                     .arg(visible(text("lblTitle")), visible(text("lblVersion"))));
        // Enter and Tab in the plan start from this focus, so it is checked along with the texts.
        if (!modal->focusWidget() || modal->focusWidget()->objectName() != QLatin1String("cmdOK"))
            fail(QStringLiteral("the About dialog opens with the focus on %1")
                     .arg(modal->focusWidget() ? modal->focusWidget()->objectName() : QStringLiteral("nothing")));
    } else if (modal->objectName() == QLatin1String("frmVornInfo")) {
        auto *hint = modal->findChild<QLabel *>(QStringLiteral("Label8"));
        if (!hint || hint->text() != QLatin1String("Click the website above to copy it to the clipboard.") ||
            hint->palette().color(QPalette::WindowText) != QColor(64, 0, 0))
            fail(QStringLiteral("the information dialog opens with the hint %1").arg(visible(text("Label8"))));
        if (text("Label2") != QString::fromUtf8(BuildInfo::vornInfoAddress))
            fail(QStringLiteral("the information dialog shows the address %1").arg(visible(text("Label2"))));
    }
}

// Draws the steps in advance from m_side. The About dialog gets up to three harmless steps and
// then one of four ways to close it. The information dialog gets up to four clicks or keys, none
// of which may close it, and then its close box. An unknown window gets an empty plan;
// driveModal() reports it by name.
QList<Walk::Step> Walk::planFor(QWidget *modal)
{
    QList<Step> plan;
    const QString name = modal->objectName();
    if (name == QLatin1String("frmAbout")) {
        const int extras = range(m_side, 0, 3);
        for (int i = 0; i < extras; ++i)
            plan << pick(m_side, QList<Step>{Step::Splash, Step::Tab, Step::Tab});
        plan << pick(m_side, QList<Step>{Step::ClickOk, Step::Return, Step::Escape, Step::CloseBox});
    } else if (name == QLatin1String("frmVornInfo")) {
        const int extras = range(m_side, 0, 4);
        for (int i = 0; i < extras; ++i)
            plan << pick(m_side, QList<Step>{Step::ClickAddress, Step::ClickAddress, Step::Return, Step::Space,
                                             Step::Escape, Step::ClickOther});
        plan << Step::CloseBox;
    } else if (name == QLatin1String("frmSplash")) {
        plan << Step::ClickOther;
    } else if (qobject_cast<QMessageBox *>(modal)) {
        plan << Step::Answer;
    }
    return plan;
}

// Carries out one step on the window. The texts and keys differ for message boxes, the splash
// screen, the About dialog and the information dialog; any other modal window is a failure.
void Walk::driveModal(QWidget *modal)
{
    ModalState &state = m_modals[modal];
    const QString name = modal->objectName();
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        state.plan.clear();
        // The clock starts before the answer is given, since the box may be gone as soon as
        // driveMessageBox() returns.
        state.closeExpected.start();
        state.closeReason = QStringLiteral("its answer");
        driveMessageBox(box);
        return;
    }
    if (name != QLatin1String("frmAbout") && name != QLatin1String("frmVornInfo") &&
        name != QLatin1String("frmSplash")) {
        fail(QStringLiteral("an unexpected modal window %1 \"%2\"").arg(name, modal->windowTitle()));
        closeAllModals();
        return;
    }
    for (QLabel *label : modal->findChildren<QLabel *>()) {
        if (label->textFormat() != Qt::PlainText && !label->text().isEmpty())
            fail(QStringLiteral("%1 in %2 is not plain text").arg(label->objectName(), name));
    }
    // The plan can run out with the dialog still open: Return on "Splash Screen" opens the splash
    // and closes nothing. The dialog is then closed directly.
    if (state.plan.isEmpty()) {
        modal->close();
        return;
    }
    const Step step = state.plan.takeFirst();
    QWidget *focus = modal->focusWidget() ? modal->focusWidget() : modal;
    // Called before the click or key in each case. The input may destroy the window, and its entry
    // in m_modals, which state refers to, goes with it.
    auto expectClose = [&state](const QString &reason) {
        state.closeExpected.start();
        state.closeReason = reason;
    };

    if (name == QLatin1String("frmSplash")) {
        bool invites = false;
        for (QLabel *label : modal->findChildren<QLabel *>())
            invites = invites || label->text() == QLatin1String("Click anywhere on here to continue.");
        if (!invites)
            fail(QStringLiteral("the splash screen opened from About does not invite a click to continue"));
        // Any point must do, so the click goes to whatever child lies under it, or to the splash
        // itself.
        const QPoint at(range(m_side, 0, modal->width() - 1), range(m_side, 0, modal->height() - 1));
        QWidget *target = modal->childAt(at);
        if (!target)
            target = modal;
        expectClose(QStringLiteral("a click on %1").arg(target->objectName()));
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(modal, at));
        return;
    }

    if (name == QLatin1String("frmAbout")) {
        auto *ok = modal->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        auto *splash = modal->findChild<QPushButton *>(QStringLiteral("Command1"));
        switch (step) {
        case Step::Splash:
            QTest::mouseClick(splash, Qt::LeftButton);
            break;
        case Step::Tab:
            key(focus, Qt::Key_Tab);
            break;
        case Step::ClickOk:
            expectClose(QStringLiteral("a click on OK"));
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case Step::Return:
            // Enter closes the dialog, except on "Splash Screen", which it presses.
            if (focus != splash)
                expectClose(QStringLiteral("Enter on %1").arg(focus->objectName()));
            key(focus, Qt::Key_Return);
            break;
        case Step::Escape:
            expectClose(QStringLiteral("Escape on %1").arg(focus->objectName()));
            key(focus, Qt::Key_Escape);
            break;
        default:
            expectClose(QStringLiteral("its close box"));
            modal->close();
            break;
        }
        return;
    }

    // The information dialog.
    auto *address = modal->findChild<QLabel *>(QStringLiteral("Label2"));
    auto *hint = modal->findChild<QLabel *>(QStringLiteral("Label8"));
    const QString address_ = QString::fromUtf8(BuildInfo::vornInfoAddress);
    // Notes the copy in the model before the input is sent. Several clicks in a row simply expect
    // the same address again.
    auto copied = [&] {
        m_clipboard = address_;
        m_clipboardWhat = QStringLiteral("the information page's address");
        m_clipboardFromProgram = true;
    };
    switch (step) {
    case Step::ClickAddress:
        copied();
        QTest::mouseClick(address, Qt::LeftButton, Qt::NoModifier, address->rect().center());
        if (hint->text() != QLatin1String("Now paste it into the browser address area and hit [Enter]."))
            fail(QStringLiteral("the hint reads %1 after a click on the address").arg(visible(hint->text())));
        break;
    case Step::Return:
    case Step::Space:
        // Return and Space copy only while the address has the focus. Elsewhere they must do
        // nothing, and in neither case may they close the dialog.
        if (focus == address)
            copied();
        key(focus, step == Step::Return ? Qt::Key_Return : Qt::Key_Space);
        if (!modal->isVisible())
            fail(QStringLiteral("a key closed the information dialog"));
        break;
    case Step::Escape:
        key(focus, Qt::Key_Escape);
        if (!modal->isVisible())
            fail(QStringLiteral("Escape closed the information dialog"));
        break;
    case Step::ClickOther: {
        // Leaves out Label2, the address, because a click on it copies. The other labels, the
        // picture and the dialog itself must take a click without closing.
        QList<QWidget *> others{modal};
        for (const char *other : {"Label1", "Label3", "Label4", "Label5", "Label6", "Label7", "Picture1", "Label8"})
            others << modal->findChild<QWidget *>(QLatin1String(other));
        QWidget *target = pick(m_side, others);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
        if (!modal->isVisible())
            fail(QStringLiteral("a click on %1 closed the information dialog").arg(target->objectName()));
        break;
    }
    default:
        expectClose(QStringLiteral("its close box"));
        modal->close();
        break;
    }
}

// Compares a real box with the prompt that the sheet gave, text, title, icon and buttons, and then
// answers it by mouse or key. The answer for a question was fixed by askYesNo() beforehand; only
// the way of giving it is drawn here.
void Walk::driveMessageBox(QMessageBox *box)
{
    ++m_realBoxes;
    if (!m_expectedBox) {
        fail(QStringLiteral("a message box that the sheet did not ask for: %1").arg(visible(box->text())));
        // Closed at once, since the program is waiting for the box to return.
        box->done(QMessageBox::No);
        return;
    }
    const Prompt prompt = *m_expectedBox;
    m_expectedBox.reset();
    if (box->textFormat() != Qt::PlainText)
        fail(QStringLiteral("the message box %1 is not plain text").arg(visible(box->text())));
    if (box->text() != prompt.text || box->windowTitle() != prompt.title)
        fail(QStringLiteral("the message box shows [%1] %2 instead of %3")
                 .arg(box->windowTitle(), visible(box->text()), prompt.describe()));
    const QMessageBox::Icon icon =
        prompt.icon == MessagePrompter::Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon;
    if (box->icon() != icon)
        fail(QStringLiteral("the message box %1 has the wrong icon").arg(visible(box->text())));
    const QMessageBox::StandardButtons buttons =
        prompt.question ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::StandardButtons(QMessageBox::Ok);
    if (box->standardButtons() != buttons)
        fail(QStringLiteral("the message box %1 has the wrong buttons").arg(visible(box->text())));
    // After a mismatch the box is closed directly: its buttons may not be the expected ones, and
    // the caller still has to get an answer.
    if (!m_failure.isEmpty()) {
        box->done(prompt.answerYes ? QMessageBox::Yes : QMessageBox::No);
        return;
    }
    QWidget *focus = box->focusWidget() ? box->focusWidget() : box;
    const int how = range(m_side, 0, 2);
    if (!prompt.question) {
        if (how == 0)
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        else
            key(focus, how == 1 ? Qt::Key_Return : Qt::Key_Escape);
    } else if (prompt.answerYes) {
        // Escape backs out of the question: like Yes, it keeps the entry open.
        if (how == 0)
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        else
            key(focus, how == 1 ? Qt::Key_Y : Qt::Key_Escape);
    } else {
        // Escape is not among the ways to say No, because on this question it counts as Yes. A
        // click, the letter N, or Space on the focused No button remain.
        if (how == 0) {
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        } else if (how == 1) {
            key(focus, Qt::Key_N);
        } else {
            box->button(QMessageBox::No)->setFocus();
            key(box->button(QMessageBox::No), Qt::Key_Space);
        }
    }
}

// Works from the top down: closing the active dialog makes the one beneath it active. It stops
// when no modal window is left or the top one is not a QDialog.
void Walk::closeAllModals()
{
    while (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        dialog->done(QDialog::Rejected);
}

// ---- invariants --------------------------------------------------------------------------------------------------

void Walk::checkAll()
{
    if (!m_failure.isEmpty())
        return;
    // The order decides which failure is reported, since the first one wins. A window left open
    // comes first, as it often explains the differences found after it.
    checkWindows();
    checkSheet();
    checkCatalogue();
    checkClipboard();
    for (QLabel *label : m_window->findChildren<QLabel *>()) {
        if (label->textFormat() != Qt::PlainText)
            fail(QStringLiteral("the label %1 %2 may render rich text")
                     .arg(label->objectName(), visible(label->text())));
    }
    if (m_window->size() != m_windowSize)
        fail(
            QStringLiteral("the main window changed its size to %1x%2").arg(m_window->width()).arg(m_window->height()));
    if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == m_window && !focus->isVisible())
        fail(QStringLiteral("the hidden %1 has the keyboard focus").arg(focus->objectName()));
    // The four running lists scroll together, so that a game's scores and bags stay on one row.
    for (QPlainTextEdit *list : m_lists) {
        // Compared by scroll position after each action, because wheel, keys and new games can
        // move any one of the four lists.
        if (list->verticalScrollBar()->value() != m_lists.first()->verticalScrollBar()->value()) {
            QStringList values;
            for (QPlainTextEdit *each : m_lists)
                values << QStringLiteral("%1 at %2 of %3")
                              .arg(each->objectName())
                              .arg(each->verticalScrollBar()->value())
                              .arg(each->verticalScrollBar()->maximum());
            fail(QStringLiteral("the running lists are not level: ") + values.join(QStringLiteral(", ")));
            break;
        }
    }
    // Some top-level widgets, such as the popup windows of lists, are created on first use and
    // kept, so six more than at the start are allowed. A dialog left behind at each opening would
    // pass that number soon.
    if (m_action % 100 == 0 && QApplication::topLevelWidgets().size() > m_topLevels + 6)
        fail(QStringLiteral("%1 top-level widgets, %2 at the start")
                 .arg(QApplication::topLevelWidgets().size())
                 .arg(m_topLevels));
    if (m_action % 25 == 0) {
        QStringList problems;
        for (QPlainTextEdit *list : m_lists) {
            // The last block is the empty one after the final line break, so the line before it is
            // the newest game. Before the first game there is no such block; its text is empty and
            // fits.
            const QString line = list->document()->lastBlock().previous().text();
            // The document margin lies on both sides of the text, so it is taken off the
            // viewport's width twice.
            const int room = list->viewport()->width() - 2 * int(list->document()->documentMargin());
            if (QFontMetrics(list->font()).horizontalAdvance(line) > room)
                problems << QStringLiteral("%1 line %2 needs more than %3 px")
                                .arg(list->objectName(), visible(line))
                                .arg(room);
        }
        for (QLineEdit *total : m_totals)
            TextFit::checkLineEdit(total, problems);
        for (QLabel *label : {m_gamesEnteredLine, m_leadLine, m_copyNotice})
            TextFit::checkLabel(label, problems);
        if (!problems.isEmpty())
            fail(QStringLiteral("clipped text: ") + problems.join(QStringLiteral("; ")));
    }
}

// Dialogs are driven to their end while the action that opened them is still running, so none may
// be open at this point. Popups and tooltips are allowed: a popup is dealt with by the next
// action.
void Walk::checkWindows()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        fail(QStringLiteral("the modal window %1 is left open").arg(modal->objectName()));
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top == m_window || !top->isVisible())
            continue;
        const Qt::WindowType type = top->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip)
            continue;
        fail(QStringLiteral("the window %1 (%2) is left open")
                 .arg(top->objectName(), QString::fromLatin1(top->metaObject()->className())));
    }
}

void Walk::checkSheet()
{
    const qsizetype games = m_tally.games();
    const QString button = m_entryOpen ? QStringLiteral("Post Score") : QStringLiteral("Enter Score");
    if (m_addGameButton->text() != button)
        fail(QStringLiteral("the button reads %1, expected %2").arg(visible(m_addGameButton->text()), button));
    for (QWidget *control : m_entryControls) {
        // isVisibleTo() tells whether the control would show in the window, so the result does not
        // depend on the window itself being shown.
        if (control->isVisibleTo(m_window) != m_entryOpen)
            fail(QStringLiteral("%1 is %2")
                     .arg(control->objectName(), m_entryOpen ? QStringLiteral("hidden") : QStringLiteral("shown")));
    }
    for (QWidget *control : m_totalsControls) {
        if (control->isVisibleTo(m_window) == m_entryOpen)
            fail(QStringLiteral("%1 is %2")
                     .arg(control->objectName(), m_entryOpen ? QStringLiteral("shown") : QStringLiteral("hidden")));
    }
    // The counts 0 to 9 are in the lists only during an entry; they are emptied when it closes,
    // which also clears the last choice before the next game.
    for (QComboBox *bags : {m_leftBags, m_rightBags}) {
        const int expected = m_entryOpen ? 10 : 0;
        if (bags->count() != expected)
            fail(QStringLiteral("%1 offers %2 entries, expected %3")
                     .arg(bags->objectName())
                     .arg(bags->count())
                     .arg(expected));
        for (int i = 0; i < bags->count(); ++i) {
            if (bags->itemText(i) != QString::number(i))
                fail(QStringLiteral("%1 entry %2 reads %3")
                         .arg(bags->objectName())
                         .arg(i)
                         .arg(visible(bags->itemText(i))));
        }
    }
    if (m_firstScoreLine->isVisibleTo(m_window) == m_pressedOnce)
        fail(QStringLiteral("lblFirstScore is %1")
                 .arg(m_pressedOnce ? QStringLiteral("shown after a press")
                                    : QStringLiteral("hidden before any press")));

    // The games line and the four running lists: one line per game, each as entered.
    if (m_gamesEnteredLine->isVisibleTo(m_window) != (games > 0))
        fail(QStringLiteral("the games line is %1 after %2 games")
                 .arg(games > 0 ? QStringLiteral("hidden") : QStringLiteral("shown"))
                 .arg(games));
    if (games > 0 && m_gamesEnteredLine->text() != m_tally.gamesLine())
        fail(QStringLiteral("the games line reads %1, expected %2")
                 .arg(visible(m_gamesEnteredLine->text()), m_tally.gamesLine()));
    if (m_action % 1000 == 0)
        m_linesChecked = 0; // now and then every line again
    for (QPlainTextEdit *list : m_lists) {
        const QTextDocument *document = list->document();
        // Each game ends with a line break, so n games give n + 1 blocks with an empty last one;
        // an empty list already has one block.
        if (document->blockCount() != games + 1 || !document->lastBlock().text().isEmpty()) {
            fail(QStringLiteral("%1 holds %2 lines after %3 games")
                     .arg(list->objectName())
                     .arg(document->blockCount() - 1)
                     .arg(games));
            // With the wrong number of lines the comparison below would read the wrong blocks and
            // report every game after the first slip.
            return;
        }
    }
    for (qsizetype g = m_linesChecked; g < games; ++g) {
        const Monkey::Game &game = m_tally.game(g);
        const QString expected[] = {Monkey::grouped(game.scoreLeft), QString::number(game.bagsLeft),
                                    Monkey::grouped(game.scoreRight), QString::number(game.bagsRight)};
        for (int i = 0; i < 4; ++i) {
            const QString line = m_lists.at(i)->document()->findBlockByNumber(int(g)).text();
            if (line != expected[i])
                fail(QStringLiteral("line %1 of %2 reads %3, expected %4")
                         .arg(g + 1)
                         .arg(m_lists.at(i)->objectName(), visible(line), expected[i]));
            // A count of ten or more, or a sign or a second character, would mean that something
            // other than a choice from the list got in.
            if (i % 2 == 1 && !(line.size() == 1 && line.at(0) >= QLatin1Char('0') && line.at(0) <= QLatin1Char('9')))
                fail(QStringLiteral("a bag count of %1 in %2").arg(visible(line), m_lists.at(i)->objectName()));
        }
    }
    m_linesChecked = games;

    // Totals, with the ten-bag penalty.
    const QString totals[] = {games ? Monkey::grouped(m_tally.totalLeft()) : QString(),
                              games ? QString::number(m_tally.bagsLeft()) : QString(),
                              games ? Monkey::grouped(m_tally.totalRight()) : QString(),
                              games ? QString::number(m_tally.bagsRight()) : QString()};
    for (int i = 0; i < 4; ++i) {
        if (m_totals.at(i)->text() != totals[i])
            fail(QStringLiteral("%1 reads %2, expected %3")
                     .arg(m_totals.at(i)->objectName(), visible(m_totals.at(i)->text()), totals[i]));
    }
    // Ten bags cost 100 points and leave the count, so only 0 to 9 may remain. In the worked game
    // 3 and 7 bags make ten: the count returns to 0 and 250 + 9849 becomes 9999.
    for (int bags : {m_tally.bagsLeft(), m_tally.bagsRight()}) {
        if (bags < 0 || bags > 9)
            fail(QStringLiteral("the model holds a bag count of %1").arg(bags));
    }

    // Standings.
    if (m_leadLine->isVisibleTo(m_window) != (games > 0))
        fail(QStringLiteral("the standings line is %1")
                 .arg(games > 0 ? QStringLiteral("hidden") : QStringLiteral("shown")));
    const bool tied = m_tally.totalLeft() == m_tally.totalRight();
    if (games > 0) {
        if (m_leadLine->text() != m_tally.standingsLine())
            fail(QStringLiteral("the standings line reads %1, expected %2")
                     .arg(visible(m_leadLine->text()), m_tally.standingsLine()));
        // A tie has no leader, so the square is hidden then, although the standings line stays
        // visible.
        if (m_leadingTeam->isVisibleTo(m_window) == tied)
            fail(QStringLiteral("the colour square is %1")
                     .arg(tied ? QStringLiteral("shown for a tie") : QStringLiteral("hidden while a team leads")));
        if (!tied) {
            const QColor expected = m_tally.totalLeft() > m_tally.totalRight() ? teal : orange;
            if (m_leadingTeam->palette().color(QPalette::Base) != expected)
                fail(QStringLiteral("the colour square shows %1, expected %2")
                         .arg(m_leadingTeam->palette().color(QPalette::Base).name(), expected.name()));
        }
    } else if (m_leadingTeam->isVisibleTo(m_window)) {
        fail(QStringLiteral("the colour square is shown before the first game"));
    }

    // The notice line shows what the last copy wrote.
    if (m_copyNotice->isVisibleTo(m_window) != (m_notice != Notice::None))
        fail(QStringLiteral("the clipboard notice is %1")
                 .arg(m_notice == Notice::None ? QStringLiteral("shown before any copy") : QStringLiteral("hidden")));
    if (m_notice != Notice::None) {
        const bool hand = m_notice == Notice::Hand;
        const QColor colour = m_copyNotice->palette().color(QPalette::WindowText);
        // Text, tooltip and colour have to belong to the same kind of copy, so a notice that was
        // changed only in part is found.
        if (m_copyNotice->text() != (hand ? handNotice : scoreNotice) ||
            m_copyNotice->toolTip() != (hand ? handNoticeTip : scoreNoticeTip) ||
            colour != (hand ? darkPurple : darkBlue))
            fail(QStringLiteral("the clipboard notice reads %1 (%2, tooltip %3) after a %4 copy")
                     .arg(visible(m_copyNotice->text()), colour.name(), visible(m_copyNotice->toolTip()),
                          hand ? QStringLiteral("hand") : QStringLiteral("score")));
    }
}

void Walk::checkCatalogue()
{
    const QStringList hands = Monkey::handsOf(m_version);
    // Settled before the rows are read, because the loop below asks the list for each row that the
    // model has.
    if (m_hands->count() != hands.size()) {
        fail(QStringLiteral("the hand list holds %1 rows for %2, expected %3")
                 .arg(m_hands->count())
                 .arg(visible(m_version))
                 .arg(hands.size()));
        return;
    }
    if (!m_listChecked || m_action % 500 == 0) {
        for (int row = 0; row < hands.size(); ++row) {
            if (m_hands->item(row)->text() != hands.at(row))
                fail(QStringLiteral("row %1 of %2 reads %3, expected %4")
                         .arg(row)
                         .arg(m_version, visible(m_hands->item(row)->text()), hands.at(row)));
        }
        m_listChecked = true;
    }
    // Before the first pick no version may be shown at all, which is index -1; an entry with the
    // same text would not be enough afterwards if the stored version differed, so that is compared
    // next.
    if (m_version.isEmpty() ? m_versions->currentIndex() != -1 : m_versions->currentText() != m_version)
        fail(QStringLiteral("the version list shows %1 while the hands of %2 are listed")
                 .arg(visible(m_versions->currentText()), visible(m_version)));
    if (m_catalogue->currentVersion() != m_version)
        fail(QStringLiteral("the stored version is %1, expected %2")
                 .arg(visible(m_catalogue->currentVersion()), visible(m_version)));
    // Program and model both leave the flash in the same timeout, so this holds at any machine
    // speed, however many actions pass during a flash.
    if (m_catalogue->isFlashing() != m_flashing)
        fail(QStringLiteral("the hand list is %1")
                 .arg(m_flashing ? QStringLiteral("not flashing after a hand copy")
                                 : QStringLiteral("flashing without a hand copy")));
    const QColor background = m_hands->palette().color(QPalette::Base);
    if (background != (m_flashing ? yellow : lightGrey))
        fail(QStringLiteral("the hand list is %1 %2 a flash")
                 .arg(background.name(), m_flashing ? QStringLiteral("during") : QStringLiteral("after")));
    if (m_catalogue->handInfo() != m_handInfo)
        fail(QStringLiteral("the stored hand text is %1, expected %2")
                 .arg(visible(m_catalogue->handInfo()), visible(m_handInfo)));
}

// Runs after every action, so it also finds copies that should not have happened, not just copies
// that went wrong.
void Walk::checkClipboard()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text != m_clipboard) {
        fail(QStringLiteral("the clipboard holds %1, expected %2 %3")
                 .arg(visible(text), m_clipboardWhat, visible(m_clipboard)));
        return;
    }
}

} // namespace

// Qt Test runs the slots in the order they are declared: the set-up, then the model on its own,
// then the walk. A failing set-up keeps the others from running.
class TestMonkey : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected hands come from this data, so the walk does not start when it has problems
        // of its own.
        QVERIFY2(HandLines::problems().isEmpty(), qPrintable(HandLines::problemReport()));
        Application::setUp();
        // The walk closes the last window itself and still has events to process and results to
        // print, which a quit at that moment would disturb.
        QApplication::setQuitOnLastWindowClosed(false);
        previousHandler = qInstallMessageHandler(recordWarnings);
    }

    // The model is checked against the worked example of the score report before it judges the program.
    void modelAgreesWithAWorkedGame()
    {
        Monkey::Tally tally;
        tally.post({250, 3, -100, 1});
        QCOMPARE(tally.report(QStringLiteral("Vara"), QStringLiteral("Vorn")),
                 QStringLiteral("Score results after the 1st game are:  Vara team's score is 250 with 3 bags.  Vorn "
                                "team's score is -100 with 1 bag."));
        // The lead is the difference of the totals: 250 - (-100) = 350.
        QCOMPARE(tally.standingsLine(), QStringLiteral("team is winning by 350."));
        tally.post({9849, 7, 100, 0}); // left: 10 bags -> -100
        QCOMPARE(tally.totalLeft(), 9999);
        QCOMPARE(tally.bagsLeft(), 0);
        QCOMPARE(Monkey::grouped(tally.totalLeft()), QStringLiteral("9,999"));
        QCOMPARE(Monkey::grouped(-1234567), QStringLiteral("-1,234,567"));
        QCOMPARE(tally.gamesLine(), QStringLiteral("2 games entered."));
        // Two blanks after the colon, an empty name and the blank before "team's" make three in a
        // row; empty names are not replaced by anything.
        QVERIFY(tally.report(QString(), QString())
                    .startsWith(QStringLiteral("Score results after the 2nd game are:   team's")));
        // Names the widgets can hold but no regular expression can read: lone halves of surrogate pairs and NUL
        // next to line breaks. Each break is one blank, CR LF included; LF CR is two breaks.
        const QChar high(char16_t(0xD800)), low(char16_t(0xDFFF)), nul(char16_t(0));
        const QString left =
            QStringLiteral("Va") + high + QStringLiteral("\r\nra") + nul + QStringLiteral("\n\r") + low;
        const QString right = low + QStringLiteral("\u2029x\u0085\v\f") + high + QStringLiteral("\u2028");
        QCOMPARE(Monkey::oneLine(left),
                 QStringLiteral("Va") + high + QStringLiteral(" ra") + nul + QStringLiteral("  ") + low);
        // The paragraph separator becomes one blank; NEL, vertical tab and form feed become three,
        // and the line separator one more at the end.
        QCOMPARE(Monkey::oneLine(right), low + QStringLiteral(" x   ") + high + QLatin1Char(' '));
        // The two blanks before the second "team's" come from the name's last break and from the
        // report itself. The right side stands at -100 + 100 = 0 with 1 + 0 = 1 bag, which also
        // shows the singular.
        QCOMPARE(tally.report(left, right),
                 QStringLiteral("Score results after the 2nd game are:  Va") + high + QStringLiteral(" ra") + nul +
                     QStringLiteral("  ") + low + QStringLiteral(" team's score is 9,999 with 0 bags.  ") + low +
                     QStringLiteral(" x   ") + high + QStringLiteral("  team's score is 0 with 1 bag."));
        QVERIFY(!hasLineBreak(tally.report(left, right)));
        // Gives the value of a whole number and nothing for every other reading, so fractions,
        // overflow and blanks compare equal to nullopt. The last check then tells a fraction from
        // a text that is no number.
        const auto whole = [](const char *text) {
            const Monkey::ScoreReading reading = Monkey::readScore(QString::fromUtf8(text));
            return reading.kind == Monkey::ScoreReading::Whole ? std::optional<double>(reading.value) : std::nullopt;
        };
        QCOMPARE(whole(" 1,000 "), 1000.0);
        QCOMPARE(whole("12.0"), 12.0);
        QCOMPARE(whole("1e3"), 1000.0);
        QCOMPARE(whole("-0"), 0.0);
        QCOMPARE(whole("1,00"), std::nullopt);
        QCOMPARE(whole(",385"), std::nullopt);
        QCOMPARE(whole("12.5"), std::nullopt);
        QCOMPARE(whole("1e400"), std::nullopt);
        QCOMPARE(whole("   "), std::nullopt);
        QCOMPARE(Monkey::readScore(QStringLiteral(".5")).kind, Monkey::ScoreReading::Fraction);
    }

    void randomWalk()
    {
        const quint64 seed = envNumber("BIDTALLY_MONKEY_SEED", defaultSeed);
        // A count of 0 still opens the window, checks it once and closes it again.
        const int actions = int(envNumber("BIDTALLY_MONKEY_ACTIONS", defaultActions));
        Walk walk(seed, actions);
        const bool passed = walk.run();
        // Printed whether the walk passed or not, so the counts show how far it got. noquote()
        // keeps Qt from putting the text in quotes.
        qInfo().noquote() << walk.summary();
        if (!passed)
            QFAIL(qPrintable(walk.failure()));
    }
};

// Creates the QApplication that widgets need and runs the slots. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
