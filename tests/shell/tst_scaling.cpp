#include "Widgets.h"
#include "app/Application.h"
#include "scoresheet/ScoreSheetPanel.h"
#include "shell/AboutDialog.h"
#include "shell/MainWindow.h"
#include "shell/SplashScreen.h"
#include "shell/VornInfoDialog.h"
#include "ui/LineWidget.h"
#include "ui/MessagePrompter.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// How much ink each pixel of a picture of text holds: 0 for the background (the colour of its top left corner),
// 1 for the text colour, in between for a smoothed edge.
class Ink {
public:
    Ink(const QImage &picture, const QColor &text)
        : m_image(picture.convertToFormat(QImage::Format_RGB32))
        , m_background(m_image.pixelColor(0, 0))
        , m_text(text)
    {}

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    qreal at(int x, int y) const
    {
        const qreal range = m_background.lightnessF() - m_text.lightnessF();
        const qreal ink = (m_background.lightnessF() - m_image.pixelColor(x, y).lightnessF()) / range;
        return std::clamp(ink, 0.0, 1.0);
    }

    // Whether a pixel is drawn: at least half the way to the text colour.
    bool drawn(int x, int y) const { return at(x, y) >= 0.5; }

    bool columnDrawn(int x, int top, int bottom) const
    {
        for (int y = top; y <= bottom; ++y) {
            if (drawn(x, y))
                return true;
        }
        return false;
    }

    bool rowDrawn(int y, int left, int right) const
    {
        for (int x = left; x <= right; ++x) {
            if (drawn(x, y))
                return true;
        }
        return false;
    }

private:
    QImage m_image;
    QColor m_background;
    QColor m_text;
};

} // namespace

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

    // The zeros of the running lists are whole: no stroke crosses them. A zero's sides run straight through its
    // middle, so each row of its middle third holds about as much ink as the others; a stray stroke across the
    // glyph puts twice as much into a row or two.
    void runningListsDrawWholeZeros()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        postGame(window, QStringLiteral("0"), QStringLiteral("-100"));
        for (const char *name : {"txtScoreListLeft", "txtScoreListRight"}) {
            auto *list = child<QPlainTextEdit>(&window, name);
            QCOMPARE(list->toPlainText().count(QLatin1Char('0')), QByteArray(name).endsWith("Left") ? 1 : 2);
            const Ink ink(list->viewport()->grab().toImage(), list->palette().color(QPalette::Text));
            // The first line, and in it the last glyph: a zero, right-aligned.
            int top = 0;
            while (top < ink.height() && !ink.rowDrawn(top, 0, ink.width() - 1))
                ++top;
            int bottom = top;
            while (bottom + 1 < ink.height() && ink.rowDrawn(bottom + 1, 0, ink.width() - 1))
                ++bottom;
            QVERIFY2(top < ink.height(), "no text in the list");
            int right = ink.width() - 1;
            while (right > 0 && !ink.columnDrawn(right, top, bottom))
                --right;
            int left = right;
            while (left > 0 && ink.columnDrawn(left - 1, top, bottom))
                --left;
            // The zero's own rows (a minus before it stands lower than its top and higher than its foot).
            while (top < bottom && !ink.rowDrawn(top, left, right))
                ++top;
            while (bottom > top && !ink.rowDrawn(bottom, left, right))
                --bottom;
            const int height = bottom - top + 1;
            QVERIFY2(height >= 6 && right - left >= 3, qPrintable(QStringLiteral("%1: a zero of %2 x %3 pixels")
                                                                      .arg(QLatin1String(name))
                                                                      .arg(right - left + 1)
                                                                      .arg(height)));
            const qreal middle = (top + bottom) / 2.0;
            QList<qreal> rows;
            for (int y = top; y <= bottom; ++y) {
                if (std::abs(y - middle) > height / 6.0)
                    continue;
                qreal sum = 0;
                for (int x = left; x <= right; ++x)
                    sum += ink.at(x, y);
                rows << sum;
            }
            QList<qreal> sorted = rows;
            std::sort(sorted.begin(), sorted.end());
            const qreal least = sorted.first();
            QStringList shown;
            for (qreal row : rows)
                shown << QString::number(row, 'f', 1);
            qInfo("%s: a zero of %d x %d pixels, ink of its middle rows %s", name, right - left + 1, height,
                  qPrintable(shown.join(u' ')));
            QVERIFY2(sorted.last() <= 1.3 * least,
                     qPrintable(QStringLiteral("%1: a row of the zero holds %2 pixels of ink, another %3")
                                    .arg(QLatin1String(name))
                                    .arg(sorted.last(), 0, 'f', 1)
                                    .arg(least, 0, 'f', 1)));
        }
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

private:
    // Enters and posts one game through the button, the question answered No.
    static void postGame(MainWindow &window, const QString &scoreLeft, const QString &scoreRight)
    {
        struct AnswerNo : MessagePrompter {
            void information(const QString &, const QString &text, Icon) override { qFatal("%s", qPrintable(text)); }
            bool askYesNo(const QString &, const QString &) override { return false; }
        };
        window.scoreSheet()->setPrompter(std::make_unique<AnswerNo>());
        auto *button = child<QPushButton>(&window, "cmdAddGame");
        button->click();
        child<QLineEdit>(&window, "txtScoreLeft")->setText(scoreLeft);
        child<QLineEdit>(&window, "txtScoreRight")->setText(scoreRight);
        child<QComboBox>(&window, "cmbBagsLeft")->setCurrentIndex(0);
        child<QComboBox>(&window, "cmbBagsRight")->setCurrentIndex(1);
        button->click();
        QCOMPARE(button->text(), QStringLiteral("Enter Score"));
    }
};

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
