#include "ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// The copy on a real X server, where the clipboard is a selection that one program owns at a time and the others
// ask for: a copy is done only when the owner hands out the program's text. Run with the xcb platform on a
// private X server; the other program is xclip, whose last copy ends with the server.
namespace {

const QString theirs = QStringLiteral("another program's text");
const QString ours = QStringLiteral("Hand 1. Regular.  Bid and play normally.");

// What another program gets when it asks for the clipboard, the event loop running meanwhile so that this program
// can answer when it is the owner. Empty when nobody owns it.
QString readByAnotherProgram()
{
    QProcess xclip;
    QSignalSpy finished(&xclip, &QProcess::finished);
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    if (!xclip.waitForStarted(10000) || !finished.wait(10000))
        return QStringLiteral("(xclip did not answer)");
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

// Another program takes the clipboard with its own text. It does not ask this program for anything, so this
// program's event loop need not run meanwhile.
bool anotherProgramTakesTheClipboard()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    if (!xclip.waitForStarted(10000))
        return false;
    xclip.write(theirs.toUtf8());
    xclip.closeWriteChannel();
    // It forks a child that keeps the selection and serves it; the parent ends at once.
    return xclip.waitForFinished(10000) && xclip.exitCode() == 0;
}

} // namespace

class TestX11Clipboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // A window, as the program has one: what it hears from the X server gives it the server's time.
        m_window.resize(200, 100);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }

    void aCopyThatAnotherProgramReadsIsDone()
    {
        Clipboard clipboard;
        QVERIFY(clipboard.putText(ours));
        QCOMPARE(readByAnotherProgram(), ours);
    }

    // Another program takes the selection the moment the program has written it: the readback asks the X
    // server's owner, which is the other program now.
    void aCopyTakenAwayAtOnceIsNotDone()
    {
        QClipboard *system = QGuiApplication::clipboard();
        bool taken = false;
        const auto connection = connect(system, &QClipboard::changed, this, [&](QClipboard::Mode mode) {
            if (mode != QClipboard::Clipboard || taken)
                return;
            taken = true;
            QVERIFY(anotherProgramTakesTheClipboard());
            // Until this program has heard that the selection went elsewhere.
            QTRY_VERIFY_WITH_TIMEOUT(!system->ownsClipboard(), 10000);
        });
        Clipboard clipboard;
        const bool done = clipboard.putText(ours);
        disconnect(connection);
        QVERIFY(taken);
        QVERIFY(!done);
        QCOMPARE(system->text(), theirs);
        QCOMPARE(readByAnotherProgram(), theirs);
    }

    // Another program has owned the clipboard since after the last event this program heard of: the X server
    // ignores the program's claim, which carries that older time, and the other program keeps the clipboard.
    void aCopyTheServerRefusesIsNotDone()
    {
        QClipboard *system = QGuiApplication::clipboard();
        system->clear(); // nobody owns it, so that asking for it never waits on this program
        QCoreApplication::processEvents();
        QVERIFY(anotherProgramTakesTheClipboard());
        // The other program owns it once another one gets its text (xclip's child makes its claim when it starts
        // to serve). This program's event loop does not run meanwhile: it hears nothing newer from the server.
        QString seen;
        for (int tries = 0; tries < 200 && seen != theirs; ++tries) {
            QProcess xclip;
            xclip.start(QStringLiteral("xclip"),
                        {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
            if (xclip.waitForFinished(10000))
                seen = QString::fromUtf8(xclip.readAllStandardOutput());
        }
        QCOMPARE(seen, theirs);
        Clipboard clipboard;
        QTest::ignoreMessage(QtWarningMsg, "QXcbClipboard::setMimeData: Cannot set X11 selection owner");
        QVERIFY(!clipboard.putText(ours));
        QCOMPARE(system->text(), theirs);
    }

private:
    QWidget m_window;
};

QTEST_MAIN(TestX11Clipboard)
#include "tst_x11clipboard.moc"
