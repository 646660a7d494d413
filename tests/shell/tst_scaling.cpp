#include "Widgets.h"
#include "app/Application.h"
#include "shell/AboutDialog.h"
#include "shell/MainWindow.h"
#include "shell/SplashScreen.h"
#include "shell/VornInfoDialog.h"
#include "ui/LineWidget.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>

#include <cmath>
#include <memory>

// The windows at the screen's scale: CTest runs this at QT_SCALE_FACTOR 1, 1.25, 1.5 and 2. Every designed
// line is drawn, and where the screen scales by more than 1 the pictures are the sharper @2x rasters.
class TestScaling : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Application::setUp();
        qInfo("device pixel ratio %.2f", qApp->devicePixelRatio());
    }

    void everyLineIsDrawn_data()
    {
        QTest::addColumn<QString>("which");
        for (const char *which : {"main window", "entering a game", "About"})
            QTest::newRow(which) << QString::fromLatin1(which);
    }

    void everyLineIsDrawn()
    {
        QFETCH(QString, which);
        std::unique_ptr<QWidget> window;
        if (which == QLatin1String("About")) {
            window = std::make_unique<AboutDialog>();
        } else {
            auto *main = new MainWindow;
            window.reset(main);
            if (which == QLatin1String("entering a game"))
                child<QWidget>(main, "cmdAddGame")->setFocus();
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (which == QLatin1String("entering a game"))
            QTest::keyClick(child<QWidget>(window.get(), "cmdAddGame"), Qt::Key_Space);

        const QImage shot = window->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        QStringList missing;
        int checked = 0;
        for (LineWidget *line : window->findChildren<LineWidget *>()) {
            if (!line->isVisibleTo(window.get()))
                continue;
            ++checked;
            // The part inside the window: the rule under the menu bar runs a little past its edge, as designed.
            const QRect logical =
                QRect(line->mapTo(window.get(), QPoint(0, 0)), line->size()).intersected(window->rect());
            const QColor colour = line->colour();
            // The line's own device pixels, one either side for rounding.
            const QRect device =
                QRectF(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio, logical.height() * ratio)
                    .toAlignedRect()
                    .adjusted(-1, -1, 1, 1)
                    .intersected(shot.rect());
            // Drawn means drawn along its whole length: in every device column (row) of a horizontal (vertical)
            // line, some pixel has its colour.
            const bool horizontal = logical.width() > logical.height();
            // Along the line, the device pixels wholly inside it, less one at each end for rounding.
            const int from = int(std::ceil((horizontal ? logical.left() : logical.top()) * ratio)) + 1;
            const int to =
                int(std::floor((horizontal ? logical.left() + logical.width() : logical.top() + logical.height()) *
                               ratio)) -
                2;
            const int start = horizontal ? device.left() : device.top();
            const int length = to - from + 1;
            int gaps = 0;
            for (int along = from - start; along <= to - start; ++along) {
                bool found = false;
                const int across = horizontal ? device.height() : device.width();
                for (int i = 0; i < across && !found; ++i) {
                    const QPoint at = horizontal ? QPoint(device.left() + along, device.top() + i)
                                                 : QPoint(device.left() + i, device.top() + along);
                    found = shot.pixelColor(at) == colour;
                }
                gaps += found ? 0 : 1;
            }
            if (gaps > 0)
                missing << QStringLiteral("%1 at %2,%3 %4x%5: %6 of %7 pixels without %8")
                               .arg(line->objectName())
                               .arg(logical.x())
                               .arg(logical.y())
                               .arg(logical.width())
                               .arg(logical.height())
                               .arg(gaps)
                               .arg(length)
                               .arg(colour.name());
        }
        QVERIFY(checked >= 2);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }

    void picturesTakeTheSharpRaster_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("picture");
        QTest::newRow("splash logo") << QStringLiteral("splash") << QStringLiteral("picLogo");
        QTest::newRow("About icon") << QStringLiteral("About") << QStringLiteral("picIcon");
        QTest::newRow("information logo") << QStringLiteral("information") << QStringLiteral("Picture1");
    }

    void picturesTakeTheSharpRaster()
    {
        QFETCH(QString, which);
        QFETCH(QString, picture);
        std::unique_ptr<QWidget> window;
        if (which == QLatin1String("splash"))
            window = std::make_unique<SplashScreen>(SplashScreen::Mode::Startup);
        else if (which == QLatin1String("About"))
            window = std::make_unique<AboutDialog>();
        else
            window = std::make_unique<VornInfoDialog>();
        const QPixmap shown = child<QLabel>(window.get(), qPrintable(picture))->pixmap();
        QVERIFY(!shown.isNull());
        const bool sharp = window->devicePixelRatio() > 1.0;
        // Drawn at the designed size whatever the raster: 112 or 32 pixels of the design.
        const QSize designed = shown.deviceIndependentSize().toSize();
        QVERIFY(designed == QSize(112, 112) || designed == QSize(32, 32));
        QCOMPARE(shown.devicePixelRatio(), sharp ? 2.0 : 1.0);
        QCOMPARE(shown.size(), designed * (sharp ? 2 : 1));
    }
};

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
