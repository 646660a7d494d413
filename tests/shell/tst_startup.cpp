/*
 * Runs StartupSequence through each way its wait can end (a click, a click that comes before the
 * wait has begun, the time limit, a close from outside) and checks that the main window is then
 * visible. SplashScreen is also tested alone, with its start-up texts and in its own modal loop.
 * The two static flags in Module1 are shared by all tests, so they are cleared before each one.
 * Every test that starts a sequence deletes the main window itself at the end.
 */
#include "shell/MainWindow.h"
#include "shell/Module1.h"
#include "shell/SplashScreen.h"
#include "shell/StartupSequence.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Module1::setUpApplication(); }

    // QTest calls this before every test function and again before every data row, so a click
    // recorded by one row cannot pass for a click in the next.
    void init()
    {
        Module1::blnSplashClicked = false;
        Module1::blnSplashFromAbout = false;
    }

    void splashShowsTitleVersionAndInvitation()
    {
        SplashScreen splash;
        QCOMPARE(label(&splash, "lblProductName")->text(), QStringLiteral("Bidtally"));
        const QStringList version = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
        // Only the first two parts of the version are shown: 2.5.1 would read "Version 2.5". The
        // application version therefore needs at least one dot, or version[1] is out of range.
        QCOMPARE(label(&splash, "lblVersion")->text(), QStringLiteral("Version ") + version[0] + u'.' + version[1]);
        QCOMPARE(label(&splash, "lblClickAnywhere")->text(), QStringLiteral("Click anywhere on here to begin!"));
        QCOMPARE(label(&splash, "Label1")->text(),
                 QStringLiteral("Lists the Vorn Duruvi versions, and tallies game scores"));
        // Looks for 17 spaces in a row, not 17 in total.
        QVERIFY(label(&splash, "Label2")->text().contains(QString(17, QLatin1Char(' '))));
        QVERIFY(!label(&splash, "picLogo")->pixmap().isNull());
        QCOMPARE(splash.size(), QSize(497, 189));
    }

    // A click on any part of the splash ends the wait at once: the splash goes, the main window shows.
    void clickOnAnyPartEndsTheWait_data()
    {
        QTest::addColumn<QString>("part");
        for (const char *part : {"frmSplash", "fraMainFrame", "picLogo", "lblProductName", "lblVersion", "Label1",
                                 "lblClickAnywhere", "Label2", "Label3", "lblSplashQuen"})
            QTest::newRow(part) << QString::fromLatin1(part);
    }

    void clickOnAnyPartEndsTheWait()
    {
        QFETCH(QString, part);
        // The limit is far beyond the five seconds QTRY_COMPARE waits by default, so a finish seen
        // below comes from the click and not from the time running out.
        StartupSequence startup(60s);
        QSignalSpy finished(&startup, &StartupSequence::finished);
        startup.start();
        // A QPointer turns null when its object is destroyed, which lets the test tell a destroyed
        // splash from a hidden one without touching a dangling pointer.
        QPointer<SplashScreen> splash = startup.splash();
        QPointer<MainWindow> window = startup.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QVERIFY(!window->isVisible());

        // findChild searches descendants only, so the splash itself has to be picked separately.
        QWidget *target = part == QLatin1String("frmSplash") ? splash.data() : splash->findChild<QWidget *>(part);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(Module1::blnSplashClicked);
        QTRY_VERIFY(splash.isNull()); // closed and destroyed
        QVERIFY(window->isVisible());
        delete window.data();
    }

    void clickWhileTheMainWindowIsBuiltEndsTheWaitInItsFirstPass()
    {
        StartupSequence startup(60s);
        QSignalSpy finished(&startup, &StartupSequence::finished);
        // The press arrives while the main window is still being built and waits in the queue like a real one.
        connect(&startup, &StartupSequence::splashShown, this, [&startup] {
            // Allocated with new because postEvent takes ownership and the event queue deletes it
            // after delivery.
            auto *press = new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                          Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::postEvent(startup.splash(), press);
        });
        startup.start();
        QVERIFY(startup.isWaiting());
        QVERIFY(!startup.mainWindow()->isVisible());
        // One pass must be enough: the checks after it compare at once instead of retrying.
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 1);
        QVERIFY(startup.mainWindow()->isVisible());
        delete startup.mainWindow();
    }

    // Showing the splash may hand it what the window system has pending: a click taken that early still counts.
    void clickTakenWhileTheSplashIsShownEndsTheWaitInItsFirstPass()
    {
        StartupSequence startup(60s);
        QSignalSpy finished(&startup, &StartupSequence::finished);
        // Unlike a posted event, mouseClick delivers the press and release immediately, while
        // start() is still running. The flag is thus set when start() returns, but finished must
        // not have been emitted yet.
        connect(&startup, &StartupSequence::splashShown, this,
                [&startup] { QTest::mouseClick(startup.splash(), Qt::LeftButton); });
        startup.start();
        QCOMPARE(finished.count(), 0);
        QVERIFY(Module1::blnSplashClicked);
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(startup.mainWindow()->isVisible());
        delete startup.mainWindow();
    }

    void withoutAClickTheWaitRunsOut()
    {
        StartupSequence startup(300ms);
        QSignalSpy finished(&startup, &StartupSequence::finished);
        startup.start();
        QPointer<SplashScreen> splash = startup.splash();
        QVERIFY(!startup.mainWindow()->isVisible());
        // Looks in at about 100 ms of the 300, with the splash still up and nothing finished; the
        // QTRY_COMPARE below then waits out the rest.
        QTest::qWait(100);
        QVERIFY(splash && splash->isVisible());
        QCOMPARE(finished.count(), 0);
        QTRY_COMPARE(finished.count(), 1);
        QTRY_VERIFY(splash.isNull());
        QVERIFY(startup.mainWindow()->isVisible());
        QVERIFY(!Module1::blnSplashClicked);
        delete startup.mainWindow();
    }

    // Closing the splash without a click must end the wait too, or the program would run on with
    // no window to see.
    void splashClosedFromOutsideStillShowsTheMainWindow()
    {
        StartupSequence startup(60s);
        QSignalSpy finished(&startup, &StartupSequence::finished);
        startup.start();
        QPointer<SplashScreen> splash = startup.splash();
        QVERIFY(splash->close()); // as the window system's close request does
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!startup.isWaiting());
        QVERIFY(startup.mainWindow()->isVisible());
        QTRY_VERIFY(splash.isNull());
        delete startup.mainWindow();
    }

    void severalClicksActLikeOne()
    {
        StartupSequence startup(60s);
        QSignalSpy finished(&startup, &StartupSequence::finished);
        startup.start();
        QWidget *splash = startup.splash();
        QTest::mouseClick(splash, Qt::LeftButton);
        // The second click goes through a plain pointer, so the splash must outlive the handling
        // of the first one and be destroyed only once events run.
        QTest::mouseClick(splash, Qt::LeftButton);
        // A fixed wait gives a second finished signal time to arrive; QTRY_COMPARE would stop at
        // the first and miss it.
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
        QVERIFY(startup.mainWindow()->isVisible());
        delete startup.mainWindow();
    }

    void startUpResetsTheFlagsBeforeWaiting()
    {
        Module1::blnSplashFromAbout = true; // as if left over: start-up mode must still wait, not close itself
        StartupSequence startup(60s);
        startup.start();
        QVERIFY(!Module1::blnSplashFromAbout);
        QVERIFY(!Module1::blnSplashClicked);
        QVERIFY(startup.isWaiting());
        QTest::mouseClick(startup.splash(), Qt::LeftButton);
        QTRY_VERIFY(startup.mainWindow()->isVisible());
        delete startup.mainWindow();
    }

    void onDemandSplashInvitesToContinueAndClosesOnAClick_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("background") << QString();
        QTest::newRow("logo") << QStringLiteral("picLogo");
        QTest::newRow("invitation") << QStringLiteral("lblClickAnywhere");
    }

    void onDemandSplashInvitesToContinueAndClosesOnAClick()
    {
        QFETCH(QString, part);
        QWidget owner;
        owner.show();
        // Set before the splash is built, because its texts are compared straight after
        // construction, before it is shown.
        Module1::blnSplashFromAbout = true;
        SplashScreen splash(&owner);
        QCOMPARE(label(&splash, "lblClickAnywhere")->text(), QStringLiteral("Click anywhere on here to continue."));
        QCOMPARE(label(&splash, "lblVersion")->text(), Module1::versionText());
        bool stillOpen = false;
        // Clicked from inside its own modal loop, after a while: there is no time limit.
        QTimer::singleShot(300, qApp, [&splash, &stillOpen, part] {
            // Read before the click, to prove that the splash had not closed by itself. The result
            // is carried out in a variable because a failing QVERIFY here would only leave the
            // lambda.
            stillOpen = splash.isVisible();
            QWidget *target = part.isEmpty() ? &splash : splash.findChild<QWidget *>(part);
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
        });
        // Blocks until the splash closes, so the timer has to be armed first.
        QCOMPARE(splash.exec(), int(QDialog::Accepted));
        QVERIFY(stillOpen);
        QVERIFY(Module1::blnSplashClicked);
        QVERIFY(owner.isVisible());
    }

private:
    static QLabel *label(QWidget *splash, const char *name)
    {
        auto *found = splash->findChild<QLabel *>(QLatin1String(name));
        // Ends the whole run instead of returning null, so callers can use the result unchecked.
        // QVERIFY would not compile here, as it returns without a value.
        if (!found)
            qFatal("no label %s", name);
        return found;
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
