#include "ClipboardTaker.h"
#include "ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

// The copy that every part of the program makes, on the platform's own clipboard: done when the clipboard holds
// the text, failed when it does not, whatever the write itself seemed to do.
class TestClipboard : public QObject {
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->setText(QStringLiteral("before the copy")); }

    void aCopyThatLandsIsDone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("hand line") << QStringLiteral("Hand 1. Regular.  Bid and play normally.");
        QTest::newRow("address") << QStringLiteral("https://www.example.org/vorn-duruvi/");
        QTest::newRow("the text already there") << QStringLiteral("before the copy");
        QTest::newRow("non-Latin") << QStringLiteral("Vorn \u00e9quipe \u2660 \u6c34");
    }

    void aCopyThatLandsIsDone()
    {
        QFETCH(QString, text);
        Clipboard clipboard;
        QVERIFY(clipboard.putText(text));
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    // Another owner takes the clipboard before the copy could be read back: a copy is claimed only when the
    // clipboard ends up holding the text.
    void aCopyTakenAwayIsNotDone_data()
    {
        QTest::addColumn<ClipboardTaker::Takes>("takes");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("holds");
        const QString text = QStringLiteral("Score results after the 1st game");
        QTest::newRow("its own text instead")
            << ClipboardTaker::Takes::OwnText << false << QStringLiteral("another program's text");
        QTest::newRow("emptied") << ClipboardTaker::Takes::Nothing << false << QString();
        QTest::newRow("kept as it was copied") << ClipboardTaker::Takes::SameText << true << text;
    }

    void aCopyTakenAwayIsNotDone()
    {
        QFETCH(ClipboardTaker::Takes, takes);
        QFETCH(bool, done);
        QFETCH(QString, holds);
        ClipboardTaker taker(takes);
        Clipboard clipboard;
        QCOMPARE(clipboard.putText(QStringLiteral("Score results after the 1st game")), done);
        QVERIFY(taker.taken > 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), holds);
    }
};

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
