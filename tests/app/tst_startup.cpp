#include "EventCounter.h"

#include "BuildInfo.h"
#include "app/Application.h"
#include "app/StartupSequence.h"
#include "shell/MainWindow.h"
#include "shell/SplashScreen.h"
#include "shell/VersionText.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace std::chrono_literals;

namespace {

QLabel *label(QWidget *splash, const char *name)
{
    auto *found = splash->findChild<QLabel *>(QLatin1String(name));
    if (!found)
        qFatal("no label %s", name);
    return found;
}

void postClick(QWidget *target)
{
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

// Stands for the platform's accessibility bridge: the objects whose events reach it.
QList<QObject *> accessibilityEvents;

void recordAccessibilityEvent(QAccessibleEvent *event)
{
    accessibilityEvents.append(event->object());
}

// Hands a name change of object to whatever Qt hands accessibility events to now.
void sendNameChange(QObject *object)
{
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    QAccessibleEvent event(object, QAccessible::NameChanged);
    handler(&event);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Application::setUp(); }

    void splashShowsTitleVersionAndInvitation_data()
    {
        QTest::addColumn<SplashScreen::Mode>("mode");
        QTest::addColumn<QString>("invitation");
        QTest::newRow("start-up") << SplashScreen::Mode::Startup << QStringLiteral("Click anywhere on here to begin!");
        QTest::newRow("on demand") << SplashScreen::Mode::OnDemand
                                   << QStringLiteral("Click anywhere on here to continue.");
    }

    void splashShowsTitleVersionAndInvitation()
    {
        QFETCH(SplashScreen::Mode, mode);
        QFETCH(QString, invitation);
        SplashScreen splash(mode);
        QCOMPARE(label(&splash, "lblProductName")->text(), QString::fromUtf8(BuildInfo::applicationName));
        const QStringList version = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
        QCOMPARE(label(&splash, "lblVersion")->text(), QStringLiteral("Version ") + version[0] + u'.' + version[1]);
        QCOMPARE(versionText(), QStringLiteral("Version ") + version[0] + u'.' + version[1]);
        QCOMPARE(label(&splash, "lblClickAnywhere")->text(), invitation);
        QCOMPARE(label(&splash, "Label1")->text(),
                 QStringLiteral("Lists the Vorn Duruvi versions, and tallies game scores"));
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
        StartupSequence startup(60s);
        QSignalSpy finished(&startup, &StartupSequence::finished);
        startup.start();
        QPointer<SplashScreen> splash = startup.splash();
        QPointer<MainWindow> window = startup.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        QVERIFY(!window->isVisible());
        QCOMPARE(startup.state(), StartupSequence::State::Waiting);

        QWidget *target = part == QLatin1String("frmSplash") ? splash.data() : splash->findChild<QWidget *>(part);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(startup.state(), StartupSequence::State::Done);
        QTRY_VERIFY(splash.isNull()); // closed and destroyed
        QVERIFY(window->isVisible());
    }

    void keysEndTheWaitAsAClickDoes_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void keysEndTheWaitAsAClickDoes()
    {
        QFETCH(int, key);
        StartupSequence startup(60s);
        QSignalSpy finished(&startup, &StartupSequence::finished);
        startup.start();
        QTest::keyClick(startup.splash(), Qt::Key(key));
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(startup.mainWindow()->isVisible());
    }

    // Whatever ends the splash, and at whichever step of the start-up, the main window is shown exactly once and
    // the splash is gone; a splash destroyed is forgotten before the wait ends on it.
    void theMainWindowIsShownOnceWheneverTheSplashEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("when");
        for (const char *how : {"click", "queued click", "close", "destroy"}) {
            for (const char *when : {"splash shown", "main window built", "waiting"})
                QTest::addRow("%s while %s", how, when) << QString::fromLatin1(how) << QString::fromLatin1(when);
        }
    }

    void theMainWindowIsShownOnceWheneverTheSplashEnds()
    {
        QFETCH(QString, how);
        QFETCH(QString, when);
        StartupSequence startup(60s);
        QSignalSpy finished(&startup, &StartupSequence::finished);
        EventCounter counter(QEvent::Show);
        const auto endSplash = [&startup, how] {
            SplashScreen *splash = startup.splash();
            if (how == QLatin1String("click"))
                QTest::mouseClick(splash, Qt::LeftButton);
            else if (how == QLatin1String("queued click"))
                postClick(splash);
            else if (how == QLatin1String("close"))
                splash->close(); // as the window system's close request does
            else
                delete splash;
        };
        QPointer<SplashScreen> splash;
        connect(&startup, &StartupSequence::splashShown, this, [&] { splash = startup.splash(); });
        // What the sequence still takes for its splash as the wait ends: a destroyed one is none, even while it
        // is being destroyed (a QPointer to it is cleared only after the widget has said so).
        std::optional<bool> splashForgotten;
        connect(&startup, &StartupSequence::finished, this, [&] { splashForgotten = !startup.splash(); });
        if (when == QLatin1String("splash shown"))
            connect(&startup, &StartupSequence::splashShown, this, endSplash);
        connect(&startup, &StartupSequence::mainWindowBuilt, this, [&] {
            counter.watch(startup.mainWindow());
            if (when == QLatin1String("main window built"))
                endSplash();
        });

        startup.start();
        if (when == QLatin1String("waiting")) {
            QCOMPARE(startup.state(), StartupSequence::State::Waiting);
            endSplash();
        }
        QTRY_COMPARE(finished.count(), 1);
        QTRY_VERIFY(splash.isNull());
        QCOMPARE(startup.state(), StartupSequence::State::Done);
        QVERIFY(startup.mainWindow()->isVisible());
        // Whatever is still queued changes nothing.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(counter.count, 1);
        QVERIFY(splashForgotten.has_value());
        if (how == QLatin1String("destroy"))
            QVERIFY2(*splashForgotten, "the wait ended on a splash being destroyed");
    }

    // The main window is built hidden and says nothing of it to assistive technology, while the splash goes on
    // being heard; once the start-up has run its steps, the hidden window's changes go out as before.
    void theMainWindowIsBuiltQuietly()
    {
        const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&recordAccessibilityEvent);
        const auto restore = qScopeGuard([before] { QAccessible::installUpdateHandler(before); });
        accessibilityEvents.clear();
        StartupSequence startup(60s);
        connect(&startup, &StartupSequence::mainWindowBuilt, this, [&startup] {
            sendNameChange(startup.mainWindow());
            sendNameChange(startup.splash());
        });
        startup.start();
        QCOMPARE(accessibilityEvents, QList<QObject *>{startup.splash()});
        sendNameChange(startup.mainWindow());
        QCOMPARE(accessibilityEvents, (QList<QObject *>{startup.splash(), startup.mainWindow()}));
    }

    void clickWhileTheMainWindowIsBuiltEndsTheWaitInItsFirstPass()
    {
        StartupSequence startup(60s);
        QSignalSpy finished(&startup, &StartupSequence::finished);
        // The press arrives while the main window is still being built and waits in the queue like a real one.
        connect(&startup, &StartupSequence::splashShown, this, [&startup] { postClick(startup.splash()); });
        startup.start();
        QCOMPARE(startup.state(), StartupSequence::State::Waiting);
        QVERIFY(!startup.mainWindow()->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 1);
        QVERIFY(startup.mainWindow()->isVisible());
    }

    void withoutAClickTheWaitRunsOut()
    {
        StartupSequence startup(200ms);
        QSignalSpy finished(&startup, &StartupSequence::finished);
        QElapsedTimer clock;
        clock.start();
        startup.start();
        QPointer<SplashScreen> splash = startup.splash();
        QVERIFY(splash && splash->isVisible());
        QVERIFY(!startup.mainWindow()->isVisible());
        QTRY_COMPARE(finished.count(), 1);
        // Not before the wait's end: the timer is a monotonic one.
        QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY(splash.isNull());
        QVERIFY(startup.mainWindow()->isVisible());
    }

    // The program's own wait, measured on a clock from the start-up to the main window: five seconds and not a
    // moment less (its timer is a precise one, which never fires before its time), and not noticeably more: the
    // main window comes before a precise 5.5 s timer started just after the start-up fires. Due together, precise
    // timers fire in the order of their deadlines however late a busy machine runs them, so this bound does not
    // depend on the machine's speed.
    void withoutAClickTheProgramsWaitLastsFiveSeconds()
    {
        StartupSequence startup;
        QTimer later;
        later.setSingleShot(true);
        later.setTimerType(Qt::PreciseTimer);
        qint64 waitedNs = -1;
        bool laterFiredFirst = false;
        bool mainWindowShownEarly = false;
        QElapsedTimer clock;
        connect(&startup, &StartupSequence::finished, this, [&] {
            waitedNs = clock.nsecsElapsed();
            laterFiredFirst = !later.isActive();
        });
        // Looked at half-way: the splash is still up, the main window not shown.
        QTimer::singleShot(2500, this, [&] { mainWindowShownEarly = startup.mainWindow()->isVisible(); });
        clock.start();
        startup.start();
        later.start(5500);
        QPointer<SplashScreen> splash = startup.splash();
        QVERIFY(splash && splash->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(waitedNs >= 0, 30000);
        const QString waited = QStringLiteral("the main window came after %1 ms").arg(waitedNs / 1000000);
        QVERIFY2(waitedNs >= 5'000'000'000, qPrintable(waited));
        QVERIFY2(!laterFiredFirst, qPrintable(waited));
        QVERIFY(!mainWindowShownEarly);
        QTRY_VERIFY(splash.isNull());
        QVERIFY(startup.mainWindow()->isVisible());
    }

    void severalClicksActLikeOne()
    {
        StartupSequence startup(60s);
        QSignalSpy finished(&startup, &StartupSequence::finished);
        startup.start();
        QWidget *splash = startup.splash();
        postClick(splash);
        postClick(splash);
        QTRY_COMPARE(finished.count(), 1);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 1);
        QVERIFY(startup.mainWindow()->isVisible());
    }

    void onDemandSplashClosesOnAClickAndNotBefore_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("background") << QString();
        QTest::newRow("logo") << QStringLiteral("picLogo");
        QTest::newRow("invitation") << QStringLiteral("lblClickAnywhere");
    }

    void onDemandSplashClosesOnAClickAndNotBefore()
    {
        QFETCH(QString, part);
        QWidget owner;
        owner.show();
        SplashScreen splash(SplashScreen::Mode::OnDemand, &owner);
        QSignalSpy clicked(&splash, &SplashScreen::clicked);
        bool stillOpen = false;
        // Clicked from inside its own modal loop, after a while: there is no time limit.
        QTimer::singleShot(300, qApp, [&splash, &stillOpen, part] {
            stillOpen = splash.isVisible();
            QWidget *target = part.isEmpty() ? &splash : splash.findChild<QWidget *>(part);
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
        });
        QCOMPARE(splash.exec(), int(QDialog::Accepted));
        QVERIFY(stillOpen);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(owner.isVisible());
    }

    void startupSplashDoesNotCloseItselfOnAClick()
    {
        SplashScreen splash(SplashScreen::Mode::Startup);
        QSignalSpy clicked(&splash, &SplashScreen::clicked);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QTest::mouseClick(&splash, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(splash.isVisible()); // the start-up sequence closes it, not the click
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
