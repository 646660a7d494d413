#include "catalogue/HandCataloguePanel.h"
#include "ui/Announcer.h"
#include "ui/Clipboard.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include "ClipboardTaker.h"
#include "HandLines.h"
#include "HandPanelWindow.h"
#include "TextFit.h"
#include "Widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <utility>

namespace {

const QColor lightGrey(224, 224, 224);
const QColor yellow(255, 255, 0);
const QString sentinel = QStringLiteral("clipboard before the test");
// The flash of these tests, and long enough for one to end, with room for a busy machine.
constexpr std::chrono::milliseconds testFlash{250};
constexpr int flashEnds = 5000;

// The versions and their hands as hand-lines.txt has them (HandLines.h). Most tests copy hands of the first
// version: its rows 0, 3 and 5 ("1. Regular", "4. Faces" and "6. Plague" of "12 Hand").
const HandLines::Version &first()
{
    return HandLines::versions().constFirst();
}

QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

} // namespace

class TestHandCataloguePanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsEmpty();
    void layoutAndLooks();
    void textsFit_data();
    void textsFit();
    void pickRefillsTheList();
    void pickSameVersionTwice();
    void programChangeIsNoPick();
    void unknownVersionEmptiesTheList();
    void noticeBeforeFlash();
    void flashThenClipboard_data();
    void flashThenClipboard();
    void enterCopiesTheSelectedHand_data();
    void enterCopiesTheSelectedHand();
    void modifiedEnterCopiesNothing_data();
    void modifiedEnterCopiesNothing();
    void tabIntoTheListThenEnterCopiesTheFramedHand();
    void refilledListStartsAtItsFirstHand();
    void refusedCopyIsNotClaimed();
    void copyTakenAwayByAnotherOwnerIsNotClaimed();
    void flashLastsItsDesignedTime_data();
    void flashLastsItsDesignedTime();
    void keyPicksAndCopiesAreSaid();
    void doubleClickedHandIsCopiedWhateverHappens();
    void noHandChangesNothing_data();
    void noHandChangesNothing();
    void doubleClickDuringFlashRestartsIt();
    void closingDuringFlashIsClean();
    void handInfoIsACopyTheClipboardTook();
    void clipboardThatAnswersLater_data();
    void clipboardThatAnswersLater();
    void answerAfterThePanelHasGone();

private:
    QListWidget *list() const { return m_panel->findChild<QListWidget *>(QStringLiteral("lstHands")); }
    QComboBox *combo() const { return m_panel->findChild<QComboBox *>(QStringLiteral("cmbVersion")); }
    QColor listBackground() const { return list()->palette().color(QPalette::Base); }
    Announcer *announcer() const { return m_panel->findChild<Announcer *>(QStringLiteral("announcer")); }
    void pickInCombo(const QString &version);
    void doubleClickRow(int row);

    QWidget *m_window = nullptr;
    HandCataloguePanel *m_panel = nullptr;
};

void TestHandCataloguePanel::initTestCase()
{
    QVERIFY2(HandLines::problems().isEmpty(), qPrintable(HandLines::problemReport()));
    // The program's own face, as its start-up sets it.
    QApplication::setFont(Fonts::sansSerif());
}

void TestHandCataloguePanel::init()
{
    const HandPanelWindow shown = showHandPanel(testFlash);
    m_window = shown.window;
    m_panel = shown.panel;
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QGuiApplication::clipboard()->setText(sentinel);
    QVERIFY(list());
    QVERIFY(combo());
}

void TestHandCataloguePanel::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_panel = nullptr;
}

// A user's pick: open the popup, move to the entry and press Return, as on the keyboard.
void TestHandCataloguePanel::pickInCombo(const QString &version)
{
    QComboBox *box = combo();
    const int index = box->findText(version);
    QVERIFY(index >= 0);
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), version);
}

// A list view acts on a double-click only after a press on the same row.
void TestHandCataloguePanel::doubleClickRow(int row)
{
    ::doubleClickRow(list(), row);
}

void TestHandCataloguePanel::startsEmpty()
{
    QStringList items;
    for (int i = 0; i < combo()->count(); ++i)
        items << combo()->itemText(i);
    QCOMPARE(items, HandLines::names());
    QCOMPARE(combo()->currentIndex(), -1);
    QVERIFY(combo()->currentText().isEmpty());
    QCOMPARE(list()->count(), 0);
    QVERIFY(m_panel->currentVersion().isEmpty());
    QVERIFY(m_panel->handInfo().isEmpty());
    QVERIFY(!m_panel->isFlashing());
}

void TestHandCataloguePanel::layoutAndLooks()
{
    QCOMPARE(m_panel->objectName(), QStringLiteral("fraVersion"));
    QCOMPARE(m_panel->title(), QStringLiteral("Version and Hands List"));
    QCOMPARE(combo()->geometry(), Twips::rect(130, 360, 2360, 315));
    QCOMPARE(list()->geometry(), Twips::rect(135, 800, 2355, 3765));
    QVERIFY(!combo()->isEditable());
    QCOMPARE(list()->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!list()->isSortingEnabled());
    QCOMPARE(combo()->toolTip(), QStringLiteral("This lists the different versions of Vorn Duruvi."));
    QCOMPARE(list()->toolTip(), QStringLiteral("Double-click on a hand to copy the hand directions to the clipboard."));
    QCOMPARE(list()->accessibleName(), QStringLiteral("Hands of the chosen version"));
    QVERIFY(combo()->accessibleName().contains(QStringLiteral("version")));
    QCOMPARE(listBackground(), lightGrey);
    // A pick-only combo box is drawn as a button.
    QCOMPARE(combo()->palette().color(QPalette::Button), lightGrey);
    QCOMPARE(combo()->font(), QApplication::font());
    QCOMPARE(list()->font(), QApplication::font());
}

void TestHandCataloguePanel::textsFit_data()
{
    QTest::addColumn<QString>("version");
    for (const QString &name : HandLines::names())
        QTest::newRow(qPrintable(name)) << name;
}

void TestHandCataloguePanel::textsFit()
{
    QFETCH(QString, version);
    pickInCombo(version);
    const QStringList problems = TextFit::clippedTexts(m_window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Each pick fills the list anew with the picked version's rows, none selected: from each version to the next and
// from the last back to the first, with the old list's first row that the new one reads otherwise selected.
void TestHandCataloguePanel::pickRefillsTheList()
{
    const QList<HandLines::Version> &versions = HandLines::versions();
    for (qsizetype i = 0; i <= versions.size(); ++i) {
        const HandLines::Version &version = versions.at(i % versions.size());
        if (i > 0) {
            const HandLines::Version &before = versions.at(i - 1);
            int differs = 0;
            while (differs < before.count() && version.rows.value(differs) == before.rows.at(differs))
                ++differs;
            QVERIFY2(differs < before.count(),
                     qPrintable(QStringLiteral("%1 starts with all of %2").arg(version.name, before.name)));
            list()->setCurrentRow(differs);
            QCOMPARE(list()->selectedItems().size(), 1);
        }
        pickInCombo(version.name);
        QCOMPARE(listTexts(list()), version.rows);
        QVERIFY(list()->selectedItems().isEmpty());
        QCOMPARE(m_panel->currentVersion(), version.name);
    }
}

void TestHandCataloguePanel::pickSameVersionTwice()
{
    const HandLines::Version version = HandLines::largest();
    pickInCombo(version.name);
    list()->setCurrentRow(version.count() - 1);
    QCOMPARE(list()->selectedItems().size(), 1);
    pickInCombo(version.name);
    QCOMPARE(listTexts(list()), version.rows);
    QVERIFY(list()->selectedItems().isEmpty());
}

void TestHandCataloguePanel::programChangeIsNoPick()
{
    combo()->setCurrentIndex(2);
    QCOMPARE(list()->count(), 0);
    QVERIFY(m_panel->currentVersion().isEmpty());
}

void TestHandCataloguePanel::unknownVersionEmptiesTheList()
{
    const QString lowerCase = first().name.toLower();
    QVERIFY(!HandLines::names().contains(lowerCase));
    pickInCombo(first().name);
    m_panel->pickVersion(lowerCase);
    QCOMPARE(list()->count(), 0);
    QCOMPARE(m_panel->currentVersion(), lowerCase);
    const HandLines::Version &second = HandLines::versions().at(1);
    pickInCombo(second.name);
    QCOMPARE(listTexts(list()), second.rows);
}

void TestHandCataloguePanel::noticeBeforeFlash()
{
    pickInCombo(first().name);
    QColor backgroundAtNotice;
    connect(m_panel, &HandCataloguePanel::noticeRequested, this, [&] { backgroundAtNotice = listBackground(); });
    QSignalSpy notices(m_panel, &HandCataloguePanel::noticeRequested);
    doubleClickRow(0);
    QCOMPARE(notices.size(), 1);
    const auto notice = notices.at(0).at(0).value<ClipboardNotice>();
    QCOMPARE(notice.caption, QStringLiteral("Hand info is copied to the clipboard"));
    QCOMPARE(notice.toolTip, QStringLiteral("The hand number, name and description have been copied to the "
                                            "clipboard.  You may paste this in the game room."));
    QCOMPARE(notice.colour, QColor(64, 0, 64));
    QCOMPARE(backgroundAtNotice, lightGrey);
    QCOMPARE(listBackground(), yellow);
}

void TestHandCataloguePanel::flashThenClipboard_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    // The first hand of all, the one whose directions have a single space after the full stop ("9. Nil" of
    // "15 Hand"), and the last hand of the longest list.
    QTest::addRow("%s row 0", qPrintable(first().name)) << first().name << 0 << first().line(0);
    bool singleSpace = false;
    for (const HandLines::Version &version : HandLines::versions()) {
        for (int row = 0; row < version.count(); ++row) {
            if (!version.directions(row).startsWith(QLatin1String(".  "))) {
                QTest::addRow("%s row %d, one space", qPrintable(version.name), row)
                    << version.name << row << version.line(row);
                singleSpace = true;
            }
        }
    }
    QVERIFY(singleSpace);
    const HandLines::Version largest = HandLines::largest();
    QTest::addRow("%s row %d", qPrintable(largest.name), largest.count() - 1)
        << largest.name << largest.count() - 1 << largest.line(largest.count() - 1);
}

void TestHandCataloguePanel::flashThenClipboard()
{
    QFETCH(QString, version);
    QFETCH(int, row);
    QFETCH(QString, text);
    pickInCombo(version);
    QSignalSpy changes(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    doubleClickRow(row);

    // During the flash: yellow, and nothing copied yet.
    QCOMPARE(listBackground(), yellow);
    QVERIFY(m_panel->isFlashing());
    QCOMPARE(QGuiApplication::clipboard()->text(), sentinel);
    QVERIFY(m_panel->handInfo().isEmpty());

    QTRY_COMPARE_WITH_TIMEOUT(listBackground(), lightGrey, flashEnds);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(m_panel->handInfo(), text);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(list()->currentRow(), row);
    QCOMPARE(list()->selectedItems(), QList<QListWidgetItem *>{list()->item(row)});
}

void TestHandCataloguePanel::enterCopiesTheSelectedHand_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestHandCataloguePanel::enterCopiesTheSelectedHand()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    pickInCombo(first().name);
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Home);
    QCOMPARE(list()->currentRow(), 0);
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Down);
    QCOMPARE(list()->currentRow(), 3);
    QSignalSpy notices(m_panel, &HandCataloguePanel::noticeRequested);
    QTest::keyClick(list(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(notices.size(), 1);
    QCOMPARE(listBackground(), yellow);
    QCOMPARE(QGuiApplication::clipboard()->text(), sentinel);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), first().line(3), flashEnds);
    QCOMPARE(listBackground(), lightGrey);
}

// Enter with Ctrl, Shift, Alt or Meta held is another key: it copies no hand, starts no flash and claims nothing.
// The keypad's own flag is no such modifier (keypad Enter copies, above).
void TestHandCataloguePanel::modifiedEnterCopiesNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const std::pair<const char *, Qt::KeyboardModifiers> held[] = {
        {"Ctrl", Qt::ControlModifier},
        {"Shift", Qt::ShiftModifier},
        {"Alt", Qt::AltModifier},
        {"Meta", Qt::MetaModifier},
        {"Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const auto &[name, modifiers] : held) {
        QTest::addRow("%s+Return", name) << int(Qt::Key_Return) << int(modifiers);
        QTest::addRow("%s+keypad Enter", name) << int(Qt::Key_Enter) << int(modifiers | Qt::KeypadModifier);
    }
}

void TestHandCataloguePanel::modifiedEnterCopiesNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    pickInCombo(first().name);
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Home);
    QTest::keyClick(list(), Qt::Key_Down);
    QCOMPARE(list()->currentRow(), 1);
    QSignalSpy notices(m_panel, &HandCataloguePanel::noticeRequested);
    QSignalSpy said(announcer(), &Announcer::said);
    QSignalSpy changes(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    QTest::keyClick(list(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // A copy starts at the key: its notice, its words and its flash would all be here by now.
    QCOMPARE(notices.size(), 0);
    QCOMPARE(said.size(), 0);
    QVERIFY(!m_panel->isFlashing());
    QCOMPARE(listBackground(), lightGrey);
    QCoreApplication::processEvents();
    QCOMPARE(changes.size(), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), sentinel);
    QCOMPARE(m_panel->handInfo(), QString());
    QCOMPARE(list()->currentRow(), 1);
    // The same hand still copies with Enter alone.
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(notices.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_panel->isFlashing(), flashEnds);
    QCOMPARE(QGuiApplication::clipboard()->text(), first().line(1));
}

// Tabbing into the list frames its first hand: that hand is the current and the selected one, Enter copies
// it, and Down goes on to the second.
void TestHandCataloguePanel::tabIntoTheListThenEnterCopiesTheFramedHand()
{
    pickInCombo(first().name);
    combo()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo(), Qt::Key_Tab);
    QTRY_VERIFY(list()->hasFocus());
    QCOMPARE(list()->currentRow(), 0);
    QCOMPARE(list()->selectedItems().size(), 1);
    QCOMPARE(list()->row(list()->selectedItems().constFirst()), 0);
    QTest::keyClick(list(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), first().line(0), flashEnds);
    QTest::keyClick(list(), Qt::Key_Down);
    QCOMPARE(list()->currentRow(), 1);
}

// A new version's list is shown from its first hand, wherever the old list was scrolled to: from the bottom of
// the longest list to the next longest, itself too long to show at once.
void TestHandCataloguePanel::refilledListStartsAtItsFirstHand()
{
    const HandLines::Version largest = HandLines::largest();
    HandLines::Version next;
    for (const HandLines::Version &version : HandLines::versions()) {
        if (version.name != largest.name && version.count() > next.count())
            next = version;
    }
    pickInCombo(largest.name);
    list()->scrollToBottom();
    QVERIFY(list()->verticalScrollBar()->value() > 0);
    pickInCombo(next.name);
    QVERIFY(list()->verticalScrollBar()->maximum() > 0);
    QCOMPARE(list()->verticalScrollBar()->value(), 0);
    QListWidgetItem *top = list()->itemAt(QPoint(5, 2));
    QVERIFY(top);
    QCOMPARE(top->text(), next.rows.constFirst());
}

// A clipboard that refuses the hand: the notice stops claiming the copy.
void TestHandCataloguePanel::refusedCopyIsNotClaimed()
{
    struct Refusing : Clipboard {
        bool putText(const QString &) override { return false; }
    };
    m_panel->setClipboard(std::make_unique<Refusing>());
    pickInCombo(first().name);
    QSignalSpy notices(m_panel, &HandCataloguePanel::noticeRequested);
    QSignalSpy copied(m_panel, &HandCataloguePanel::handCopied);
    QSignalSpy said(announcer(), &Announcer::said);
    m_panel->copyHand(0);
    QVERIFY(copied.wait(flashEnds));
    QCOMPARE(notices.size(), 2);
    const auto last = notices.last().at(0).value<ClipboardNotice>();
    QCOMPARE(last.caption, QStringLiteral("Hand info could not be copied"));
    QCOMPARE(last.toolTip,
             QStringLiteral("The hand could not be copied to the clipboard.  Double-click the hand to try again."));
    QCOMPARE(QGuiApplication::clipboard()->text(), sentinel);
    // Heard as well: what the notice says at the copy, and then that it failed, whole.
    QCOMPARE(said.size(), 2);
    QCOMPARE(said.last().at(0).toString(), QStringLiteral("The hand could not be copied to the clipboard"));
}

// What shows away from the focus is said to assistive technology: a version picked with the keys (the box alone
// shows it; one picked in the open list was heard there), and the notice of each hand copy, once, as it shows.
// The panel's own clipboard, the platform's, taken over by another owner the moment the hand lands on it: the
// copy is reported as failed, not claimed.
void TestHandCataloguePanel::copyTakenAwayByAnotherOwnerIsNotClaimed()
{
    pickInCombo(first().name);
    ClipboardTaker taker(ClipboardTaker::Takes::OwnText);
    QSignalSpy notices(m_panel, &HandCataloguePanel::noticeRequested);
    QSignalSpy copied(m_panel, &HandCataloguePanel::handCopied);
    doubleClickRow(0);
    QVERIFY(copied.wait(flashEnds));
    QCOMPARE(taker.taken, 1);
    QCOMPARE(notices.size(), 2);
    const auto last = notices.last().at(0).value<ClipboardNotice>();
    QCOMPARE(last.caption, QStringLiteral("Hand info could not be copied"));
    QCOMPARE(last.colour, QColor(64, 0, 0));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("another program's text"));
}

// The flash lasts its designed 720 ms, measured on a clock from the user's double-click or Enter to the copy at
// its end. Not a moment less: the flash's timer is a precise one, which never fires before its time. And not
// noticeably more: the copy comes before a precise 800 ms timer started just after the press fires. Due together,
// precise timers fire in the order of their deadlines however late a busy machine runs them, so this bound does
// not depend on the machine's speed.
void TestHandCataloguePanel::flashLastsItsDesignedTime_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("double-click") << false;
    QTest::newRow("Enter") << true;
}

void TestHandCataloguePanel::flashLastsItsDesignedTime()
{
    QFETCH(bool, byKey);
    const HandPanelWindow shown = showHandPanel(std::nullopt);
    const std::unique_ptr<QWidget> window(shown.window);
    HandCataloguePanel *panel = shown.panel;
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *hands = child<QListWidget>(panel, "lstHands");
    panel->pickVersion(first().name);
    hands->setCurrentRow(3);

    QTimer later;
    later.setSingleShot(true);
    later.setTimerType(Qt::PreciseTimer);
    qint64 flashNs = -1;
    bool laterFiredFirst = false;
    QElapsedTimer clock;
    connect(panel, &HandCataloguePanel::handCopied, this, [&] {
        flashNs = clock.nsecsElapsed();
        laterFiredFirst = !later.isActive();
    });

    clock.start();
    if (byKey)
        QTest::keyClick(hands, Qt::Key_Return);
    else
        ::doubleClickRow(hands, 3);
    later.start(800);
    QVERIFY(panel->isFlashing());
    QTRY_VERIFY_WITH_TIMEOUT(flashNs >= 0, flashEnds);
    QVERIFY2(flashNs >= 720'000'000, qPrintable(QStringLiteral("the flash ended after %1 ms").arg(flashNs / 1000000)));
    QVERIFY2(!laterFiredFirst, qPrintable(QStringLiteral("the flash ended after %1 ms").arg(flashNs / 1000000)));
    QCOMPARE(QGuiApplication::clipboard()->text(), first().line(3));
}

void TestHandCataloguePanel::keyPicksAndCopiesAreSaid()
{
    QSignalSpy said(announcer(), &Announcer::said);
    auto saidTexts = [&said] {
        QStringList texts;
        for (const QList<QVariant> &call : said)
            texts << call.at(0).toString();
        return texts;
    };
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    combo()->setFocus();
    QTest::keyClick(combo(), Qt::Key_Down);
    QTest::keyClick(combo(), Qt::Key_Down);
    const QList<HandLines::Version> &versions = HandLines::versions();
    QCOMPARE(saidTexts(), HandLines::names().mid(0, 2));
    QCOMPARE(list()->count(), versions.at(1).count());
    pickInCombo(versions.at(2).name);
    QCOMPARE(said.size(), 2);

    list()->setFocus();
    list()->setCurrentRow(4);
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(said.size(), 3);
    QCOMPARE(saidTexts().last(), QStringLiteral("Hand info is copied to the clipboard"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_panel->isFlashing(), flashEnds);
    QCOMPARE(said.size(), 3); // the notice said again at the flash's end shows no change
    doubleClickRow(0);
    QCOMPARE(said.size(), 4);
    QCOMPARE(saidTexts().last(), QStringLiteral("Hand info is copied to the clipboard"));
}

void TestHandCataloguePanel::doubleClickedHandIsCopiedWhateverHappens()
{
    const HandLines::Version largest = HandLines::largest();
    pickInCombo(first().name);
    doubleClickRow(3);
    // Meanwhile the user moves to another row and then to another version.
    list()->setCurrentRow(7);
    pickInCombo(largest.name);
    list()->setCurrentRow(10);
    QCOMPARE(QGuiApplication::clipboard()->text(), sentinel);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), first().line(3), flashEnds);
    QCOMPARE(m_panel->handInfo(), first().line(3));
    QCOMPARE(listBackground(), lightGrey);
    QCOMPARE(listTexts(list()), largest.rows);
}

void TestHandCataloguePanel::noHandChangesNothing_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("copyFirst");
    // Below the shortest list lies an empty area.
    const QString shortest = HandLines::smallest().name;
    QTest::newRow("no version picked") << QString() << "doubleClickEmpty" << false;
    QTest::newRow("empty area below the hands") << shortest << "doubleClickEmpty" << false;
    QTest::newRow("empty area, after a copy") << shortest << "doubleClickEmpty" << true;
    QTest::newRow("version that is none of the versions, after a copy") << "Vorn 13"
                                                                        << "copyRow0" << true;
    QTest::newRow("row past the hands") << first().name << "copyPastTheLast" << false;
    QTest::newRow("right-button double-click on a hand") << first().name << "rightDoubleClick" << false;
}

void TestHandCataloguePanel::noHandChangesNothing()
{
    QFETCH(QString, version);
    QFETCH(QString, action);
    QFETCH(bool, copyFirst);
    QVERIFY(!HandLines::names().contains(QStringLiteral("Vorn 13")));
    const QString plague = first().line(5);
    QString expected = sentinel;
    if (copyFirst) {
        pickInCombo(first().name);
        doubleClickRow(5);
        QTRY_VERIFY_WITH_TIMEOUT(!m_panel->isFlashing(), flashEnds);
        expected = plague;
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }
    if (!version.isEmpty())
        m_panel->pickVersion(version);

    QSignalSpy notices(m_panel, &HandCataloguePanel::noticeRequested);
    QSignalSpy changes(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    if (action == QLatin1String("doubleClickEmpty")) {
        const QPoint below(20, list()->viewport()->height() - 4);
        QVERIFY(!list()->itemAt(below));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, below);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, below);
        QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, below);
    } else if (action == QLatin1String("rightDoubleClick")) {
        const QPoint at = list()->visualItemRect(list()->item(3)).center();
        QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(list()->viewport(), Qt::RightButton, {}, at);
    } else if (action == QLatin1String("copyRow0")) {
        m_panel->copyHand(0);
    } else {
        m_panel->copyHand(first().count());
    }

    // No flash is running, so no copy can be due later.
    QVERIFY(!m_panel->isFlashing());
    QCOMPARE(listBackground(), lightGrey);
    QCoreApplication::processEvents();
    QCOMPARE(notices.size(), 0);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QCOMPARE(m_panel->handInfo(), copyFirst ? plague : QString());
}

void TestHandCataloguePanel::doubleClickDuringFlashRestartsIt()
{
    auto *timer = m_panel->findChild<QTimer *>(QStringLiteral("flashTimer"));
    QVERIFY(timer);
    pickInCombo(first().name);
    QSignalSpy notices(m_panel, &HandCataloguePanel::noticeRequested);
    QSignalSpy changes(QGuiApplication::clipboard(), &QClipboard::dataChanged);

    const int flash = int(HandCataloguePanel::defaultFlash.count());
    m_panel->setFlashInterval(HandCataloguePanel::defaultFlash);
    doubleClickRow(0);
    // Half-way through the first flash...
    QTRY_VERIFY(timer->remainingTime() <= flash / 2);
    QVERIFY(m_panel->isFlashing());
    doubleClickRow(5);
    // ...the second double-click restarts it: about a whole flash is left.
    QVERIFY2(timer->remainingTime() > flash * 3 / 4, qPrintable(QString::number(timer->remainingTime())));
    QCOMPARE(listBackground(), yellow);
    QCOMPARE(notices.size(), 2);

    QTRY_VERIFY_WITH_TIMEOUT(!m_panel->isFlashing(), flashEnds);
    QCOMPARE(listBackground(), lightGrey);
    QCOMPARE(QGuiApplication::clipboard()->text(), first().line(5));
    QCOMPARE(m_panel->handInfo(), first().line(5));
    QCOMPARE(changes.size(), 1); // the first hand never reached the clipboard
}

void TestHandCataloguePanel::closingDuringFlashIsClean()
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto *panel = new HandCataloguePanel(window);
    panel->setGeometry(Twips::rect(80, 120, 2620, 4695));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    panel->pickVersion(HandLines::versions().at(1).name);
    QSignalSpy notices(panel, &HandCataloguePanel::noticeRequested);
    panel->copyHand(8);
    QCOMPARE(notices.size(), 1);
    QVERIFY(panel->isFlashing());

    QPointer<HandCataloguePanel> watch(panel);
    QPointer<QTimer> flashTimer(panel->findChild<QTimer *>(QStringLiteral("flashTimer")));
    QVERIFY(flashTimer);
    QVERIFY(window->close());
    QTRY_VERIFY(watch.isNull());
    // The flash's timer went with the panel: nothing is left to copy the hand later.
    QVERIFY(flashTimer.isNull());
    QCoreApplication::processEvents();
    QCOMPARE(QGuiApplication::clipboard()->text(), sentinel);
}

// The hand info names the hand the clipboard last took: a refused copy claims nothing, before the first copy that
// was taken or after it.
void TestHandCataloguePanel::handInfoIsACopyTheClipboardTook()
{
    struct Refusing : Clipboard {
        bool putText(const QString &) override { return false; }
    };
    const QString plague = first().line(5);
    pickInCombo(first().name);
    QSignalSpy copied(m_panel, &HandCataloguePanel::handCopied);
    m_panel->setClipboard(std::make_unique<Refusing>());
    m_panel->copyHand(3);
    QVERIFY(copied.wait(flashEnds));
    QCOMPARE(m_panel->handInfo(), QString());

    m_panel->setClipboard(std::make_unique<Clipboard>());
    m_panel->copyHand(5);
    QVERIFY(copied.wait(flashEnds));
    QCOMPARE(m_panel->handInfo(), plague);

    m_panel->setClipboard(std::make_unique<Refusing>());
    m_panel->copyHand(3);
    QVERIFY(copied.wait(flashEnds));
    QCOMPARE(m_panel->handInfo(), plague);
    QCOMPARE(QGuiApplication::clipboard()->text(), plague);
    QCOMPARE(copied.size(), 3);
}

namespace {

// A clipboard that answers a held copy later, as a browser's does: it records when the copy was held and its text
// given, and answers when the test says.
struct AnsweringLater : Clipboard {
    struct Log {
        int holds = 0;
        int holdsBeforeText = 0;
        QStringList texts;
        std::function<void(bool)> answer;
    };
    explicit AnsweringLater(Log *into)
        : log(into)
    {}
    void hold() override { ++log->holds; }
    void putHeldText(const QString &text, const std::function<void(bool)> &answered) override
    {
        log->holdsBeforeText = log->holds;
        log->texts << text;
        log->answer = answered;
    }
    bool putText(const QString &) override { return false; }
    Log *log;
};

} // namespace

// The copy is held at the user's action, and its text given when the flash ends; the copy is claimed or not from
// the answer, which may come later: until it comes nothing more is said.
void TestHandCataloguePanel::clipboardThatAnswersLater_data()
{
    QTest::addColumn<bool>("copied");
    QTest::newRow("taken") << true;
    QTest::newRow("refused") << false;
}

void TestHandCataloguePanel::clipboardThatAnswersLater()
{
    QFETCH(bool, copied);
    AnsweringLater::Log log;
    m_panel->setClipboard(std::make_unique<AnsweringLater>(&log));
    pickInCombo(first().name);
    QSignalSpy notices(m_panel, &HandCataloguePanel::noticeRequested);
    QSignalSpy copiedSpy(m_panel, &HandCataloguePanel::handCopied);
    doubleClickRow(3);
    QCOMPARE(log.holds, 1);
    QVERIFY(log.texts.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!m_panel->isFlashing(), flashEnds);
    QCOMPARE(log.texts, QStringList{first().line(3)});
    QCOMPARE(log.holdsBeforeText, 1);
    QCOMPARE(listBackground(), lightGrey);
    // The flash is over, the answer still to come.
    QCoreApplication::processEvents();
    QCOMPARE(copiedSpy.size(), 0);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(m_panel->handInfo(), QString());

    log.answer(copied);
    QCOMPARE(copiedSpy.size(), 1);
    QCOMPARE(notices.size(), 2);
    const auto last = notices.last().at(0).value<ClipboardNotice>();
    QCOMPARE(last.caption, copied ? QStringLiteral("Hand info is copied to the clipboard")
                                  : QStringLiteral("Hand info could not be copied"));
    QCOMPARE(m_panel->handInfo(), copied ? first().line(3) : QString());
}

// A window closed between the flash and the clipboard's answer: the answer finds nothing to tell.
void TestHandCataloguePanel::answerAfterThePanelHasGone()
{
    AnsweringLater::Log log;
    m_panel->setClipboard(std::make_unique<AnsweringLater>(&log));
    pickInCombo(first().name);
    doubleClickRow(0);
    QTRY_VERIFY_WITH_TIMEOUT(log.answer != nullptr, flashEnds);
    QPointer<HandCataloguePanel> panel(m_panel);
    cleanup();
    QVERIFY(panel.isNull());
    log.answer(true);
    log.answer(false);
}

QTEST_MAIN(TestHandCataloguePanel)
#include "tst_handcataloguepanel.moc"
