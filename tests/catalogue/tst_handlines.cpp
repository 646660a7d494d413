// Every hand text that a double-click copies, against hand-lines.txt (tests/common/HandLines.h): one "Hand ..."
// line per hand of every version, written down from the hand tables by hand, apart from the catalogue's own code.
// A changed word, blank or full stop in any hand's directions fails the hand's own row.

#include "HandLines.h"
#include "HandPanelWindow.h"
#include "Widgets.h"
#include "catalogue/HandCataloguePanel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

namespace {

// A short flash for these tests, and long enough for one to end, with room for a busy machine.
constexpr std::chrono::milliseconds testFlash{20};
constexpr int copyDone = 5000;
const QString sentinel = QStringLiteral("clipboard before the double-click");

} // namespace

class TestHandLines : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void goldenFileCoversEveryListedHand();
    void doubleClickCopiesTheGoldenLine_data();
    void doubleClickCopiesTheGoldenLine();

private:
    QComboBox *combo() const { return m_panel->findChild<QComboBox *>(QStringLiteral("cmbVersion")); }
    QListWidget *list() const { return m_panel->findChild<QListWidget *>(QStringLiteral("lstHands")); }
    void pickWithKeyboard(const QString &version);
    void doubleClickRow(int row);

    QWidget *m_window = nullptr;
    HandCataloguePanel *m_panel = nullptr;
};

void TestHandLines::initTestCase()
{
    QVERIFY2(HandLines::problems().isEmpty(), qPrintable(HandLines::problemReport()));
}

void TestHandLines::init()
{
    const HandPanelWindow shown = showHandPanel(testFlash);
    m_window = shown.window;
    m_panel = shown.panel;
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(combo());
    QVERIFY(list());
}

void TestHandLines::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_panel = nullptr;
}

// As on the keyboard: the focus on the selector, then Down from the top until the version shows. Each Down is a
// pick of its own, so the list holds the hands of the last one.
void TestHandLines::pickWithKeyboard(const QString &version)
{
    QComboBox *box = combo();
    const int index = box->findText(version);
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("the selector offers no %1").arg(version)));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Home);
    while (box->currentIndex() < index) {
        const int before = box->currentIndex();
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY2(box->currentIndex() > before, "Down does not move on in the selector");
    }
    QCOMPARE(box->currentText(), version);
    QCOMPARE(m_panel->currentVersion(), version);
}

void TestHandLines::doubleClickRow(int row)
{
    QVERIFY2(list()->item(row), qPrintable(QStringLiteral("the list holds no row %1").arg(row)));
    ::doubleClickRow(list(), row);
}

// The file holds one line per hand of each version the selector offers, in the selector's order, each row as the
// list shows it, and no more: a hand the program gains or loses has no golden line to hide behind. Each version's
// name that gives a hand count ("<N> Hand", "<name> (<N> Hand)") has that many lines of it in the file.
void TestHandLines::goldenFileCoversEveryListedHand()
{
    for (const HandLines::Version &version : HandLines::versions()) {
        const std::optional<int> stated = HandLines::statedCount(version.name);
        QVERIFY2(stated, qPrintable(QStringLiteral("the name %1 gives no hand count").arg(version.name)));
        QCOMPARE(version.count(), *stated);
    }
    QStringList offered;
    for (int i = 0; i < combo()->count(); ++i)
        offered << combo()->itemText(i);
    QCOMPARE(offered, HandLines::names());
    for (const HandLines::Version &version : HandLines::versions()) {
        pickWithKeyboard(version.name);
        QStringList listed;
        for (int row = 0; row < list()->count(); ++row)
            listed << list()->item(row)->text();
        QCOMPARE(listed, version.rows);
    }
}

void TestHandLines::doubleClickCopiesTheGoldenLine_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    for (const HandLines::Version &version : HandLines::versions()) {
        for (int row = 0; row < version.count(); ++row)
            QTest::addRow("%s row %d", qPrintable(version.name), row) << version.name << row << version.line(row);
    }
}

void TestHandLines::doubleClickCopiesTheGoldenLine()
{
    QFETCH(QString, version);
    QFETCH(int, row);
    QFETCH(QString, expected);
    pickWithKeyboard(version);
    QGuiApplication::clipboard()->setText(sentinel);
    doubleClickRow(row);
    QVERIFY(m_panel->isFlashing());
    // The hand reaches the clipboard when the flash ends.
    QTRY_VERIFY_WITH_TIMEOUT(!m_panel->isFlashing(), copyDone);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

QTEST_MAIN(TestHandLines)
#include "tst_handlines.moc"
