#include "Widgets.h"
#include "app/Application.h"
#include "shell/AboutDialog.h"
#include "shell/SplashScreen.h"
#include "shell/VornInfoDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// Two screens side by side, the left one at scale 1 and the right one at scale 2, as a laptop's screen beside
// an external monitor.
const QRect plainScreen(0, 0, 1280, 1024);
const QRect sharpScreen(1280, 0, 1280, 1024);

QByteArray twoScreens()
{
    return QByteArrayLiteral(R"({"screens": [
        {"name": "plain", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "dpr": 1},
        {"name": "sharp", "x": 1280, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "dpr": 2}]})");
}

} // namespace

// The pictures follow the screen their window is on: a window moved from a screen of scale 1 to one of scale 2
// shows the @2x rasters there, and the 1x rasters again when it comes back.
class TestScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Application::setUp();
        const QList<QScreen *> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        QCOMPARE(screens.at(0)->geometry(), plainScreen);
        QCOMPARE(screens.at(1)->geometry(), sharpScreen);
        QCOMPARE(screens.at(1)->devicePixelRatio(), 2.0);
    }

    void picturesFollowTheScreen_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("designed");
        QTest::addColumn<bool>("startSharp");
        for (const bool sharp : {false, true}) {
            const char *from = sharp ? "from the sharp screen" : "from the plain screen";
            QTest::addRow("splash logo, %s", from) << "splash"
                                                   << "picLogo" << QSize(112, 112) << sharp;
            QTest::addRow("About icon, %s", from) << "About"
                                                  << "picIcon" << QSize(32, 32) << sharp;
            QTest::addRow("information logo, %s", from) << "information"
                                                        << "Picture1" << QSize(112, 112) << sharp;
        }
    }

    void picturesFollowTheScreen()
    {
        QFETCH(QString, which);
        QFETCH(QString, picture);
        QFETCH(QSize, designed);
        QFETCH(bool, startSharp);
        std::unique_ptr<QWidget> window;
        if (which == QLatin1String("splash"))
            window = std::make_unique<SplashScreen>(SplashScreen::Mode::OnDemand);
        else if (which == QLatin1String("About"))
            window = std::make_unique<AboutDialog>();
        else
            window = std::make_unique<VornInfoDialog>();
        auto *label = child<QLabel>(window.get(), qPrintable(picture));

        const auto placeOn = [&window](const QRect &screen) { window->move(screen.topLeft() + QPoint(100, 100)); };
        const auto shows = [&label, &designed](bool sharp) {
            const QPixmap shown = label->pixmap();
            return !shown.isNull() && shown.devicePixelRatio() == (sharp ? 2.0 : 1.0) &&
                   shown.size() == designed * (sharp ? 2 : 1) && shown.deviceIndependentSize().toSize() == designed;
        };
        placeOn(startSharp ? sharpScreen : plainScreen);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->screen()->name(), QLatin1String(startSharp ? "sharp" : "plain"));
        QVERIFY(shows(startSharp));
        const QRect box = label->geometry();

        // Over to the other screen, and back.
        for (const bool sharp : {!startSharp, startSharp}) {
            placeOn(sharp ? sharpScreen : plainScreen);
            QTRY_COMPARE(window->screen()->name(), QLatin1String(sharp ? "sharp" : "plain"));
            QTRY_VERIFY2(shows(sharp), qPrintable(QStringLiteral("%1 shows a raster of %2x%3 at ratio %4")
                                                      .arg(picture)
                                                      .arg(label->pixmap().width())
                                                      .arg(label->pixmap().height())
                                                      .arg(label->pixmap().devicePixelRatio())));
            // The picture keeps its place and its designed size.
            QCOMPARE(label->geometry(), box);
        }
    }
};

// The test makes its own two screens: the offscreen platform reads them from a file given with the platform.
int main(int argc, char *argv[])
{
    // A relative name: the platform's options are split at colons, so no drive letter can stand in it.
    const QString config = QStringLiteral("two-screens-%1.json").arg(QCoreApplication::applicationPid());
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(twoScreens()) < 0)
        qFatal("cannot write %s", qPrintable(config));
    file.close();
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(config).toLocal8Bit());
    int status = 0;
    {
        QApplication app(argc, argv);
        TestScreens test;
        QTEST_SET_MAIN_SOURCE_PATH
        status = QTest::qExec(&test, argc, argv);
    }
    QFile::remove(config);
    return status;
}

#include "tst_screens.moc"
