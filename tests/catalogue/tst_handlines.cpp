// Every hand text that a double-click copies, against hand-lines.txt: the 104 "Hand ..." lines written down from
// the hand tables by hand, apart from the catalogue's own code, one line per hand as "version<TAB>row<TAB>text"
// (rows counted from 0, versions in the selector's order). A changed word, blank or full stop in any hand's
// directions fails the hand's own row.

#include "HandPanelWindow.h"
#include "Widgets.h"
#include "catalogue/HandCataloguePanel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QTest>

namespace {

struct HandLine {
    QString version;
    int row = -1;
    QString text;
};

// A short flash for these tests, and long enough for one to end, with room for a busy machine.
constexpr std::chrono::milliseconds testFlash{20};
constexpr int copyDone = 5000;
const QString sentinel = QStringLiteral("clipboard before the double-click");

// The golden file, line by line; a line that is not "version<TAB>row<TAB>listed name<TAB>text" is reported as a
// problem.
QList<HandLine> readHandLines(QStringList &problems)
{
    QFile file(QStringLiteral(BIDTALLY_HAND_LINES_FILE));
    if (!file.open(QIODevice::ReadOnly)) {
        problems << QStringLiteral("cannot read %1").arg(file.fileName());
        return {};
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QList<HandLine> hands;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        bool ok = false;
        const int row = fields.value(1).toInt(&ok);
        if (fields.size() != 4 || !ok || fields.at(2).isEmpty() || fields.at(3).isEmpty()) {
            problems
                << QStringLiteral("line %1 is not version, row, listed name and text: %2").arg(i + 1).arg(lines.at(i));
            continue;
        }
        hands.append({fields.at(0), row, fields.at(3)});
    }
    return hands;
}

} // namespace

class TestHandLines : public QObject {
    Q_OBJECT
private slots:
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

// The file holds one line per hand of each version the selector offers, in the selector's order with rows 0, 1,
// 2, ... and no more: a hand the program gains or loses has no golden line to hide behind.
void TestHandLines::goldenFileCoversEveryListedHand()
{
    QStringList problems;
    const QList<HandLine> hands = readHandLines(problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QCOMPARE(hands.size(), 104);

    QStringList fileVersions;
    QMap<QString, int> rows;
    for (const HandLine &hand : hands) {
        if (fileVersions.isEmpty() || fileVersions.last() != hand.version) {
            QVERIFY2(!fileVersions.contains(hand.version),
                     qPrintable(QStringLiteral("the lines of %1 are not together").arg(hand.version)));
            fileVersions << hand.version;
        }
        QCOMPARE(hand.row, rows.value(hand.version));
        rows[hand.version] = hand.row + 1;
    }
    QStringList offered;
    for (int i = 0; i < combo()->count(); ++i)
        offered << combo()->itemText(i);
    QCOMPARE(fileVersions, offered);
    for (const QString &version : offered) {
        pickWithKeyboard(version);
        QCOMPARE(list()->count(), rows.value(version));
    }
}

void TestHandLines::doubleClickCopiesTheGoldenLine_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QStringList problems;
    const QList<HandLine> hands = readHandLines(problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(!hands.isEmpty());
    for (const HandLine &hand : hands)
        QTest::addRow("%s row %d", qPrintable(hand.version), hand.row) << hand.version << hand.row << hand.text;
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
