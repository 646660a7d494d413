#include "Contrast.h"
#include "Widgets.h"
#include "app/Application.h"
#include "shell/MainWindow.h"
#include "ui/Colours.h"

#include <QApplication>
#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace {

constexpr double wcagAA = 4.5;

// The tool tip on screen, if one is shown.
QLabel *shownTip()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return qobject_cast<QLabel *>(widget);
    }
    return nullptr;
}

// A system palette whose tool tips are set as a theme may set them: grey on white as under Wine (#A6A6A6,
// about 2.4:1), or light on dark.
QPalette withTips(const QColor &text, const QColor &base)
{
    QPalette palette = QApplication::style()->standardPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::ToolTipText, text);
        palette.setColor(group, QPalette::ToolTipBase, base);
    }
    return palette;
}

// A style that fills a tip from its theme, whatever the palette says, as Qt's Windows Vista style does under a
// Windows theme.
class ThemedTips : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    static inline const QColor themeFace{0xf7, 0xf7, 0xf7};

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_PanelTipLabel)
            painter->fillRect(option->rect, themeFace);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

struct Drawn {
    QColor background;
    QColor ink;
    int inkPixels = 0;
};

// What a picture of a tip shows: the colour most of its inside has, and of the other colours the one that stands
// out from it most (a letter's core), with how many pixels are drawn in a colour at least 1.5:1 off the background.
Drawn drawnColours(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRect inside = image.rect().adjusted(2, 2, -2, -2);
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    Drawn drawn;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            drawn.background = QColor(it.key());
        }
    }
    drawn.ink = drawn.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QColor colour(it.key());
        const double ratio = Contrast::ratio(colour, drawn.background);
        if (ratio > Contrast::ratio(drawn.ink, drawn.background))
            drawn.ink = colour;
        if (ratio >= 1.5)
            drawn.inkPixels += it.value();
    }
    return drawn;
}

} // namespace

// Every tool tip reads, as the mouse shows it: its whole text, drawn at 4.5:1 or more in the designed black on tip
// yellow, under the style this platform draws with (under Wine, its theme), under a style that fills tips from a
// theme of its own, and whatever tool tip colours the system gives.
class TestToolTips : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Application::setUp();
        m_styleName = QApplication::style()->name();
        qInfo("style %s", qPrintable(m_styleName));
    }

    void cleanup()
    {
        QToolTip::hideText();
        QTRY_VERIFY(!shownTip());
        if (QApplication::style()->name() != m_styleName)
            QApplication::setStyle(QStyleFactory::create(m_styleName));
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void tipsRead_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("widget");
        for (const char *system : {"as the system has it", "grey on white", "light on dark", "a themed style"}) {
            for (const char *widget : {"cmdAddGame", "cmbVersion", "lstHands", "cmbBagsLeft"})
                QTest::addRow("%s, %s", system, widget) << QString::fromLatin1(system) << QString::fromLatin1(widget);
        }
    }

    void tipsRead()
    {
        QFETCH(QString, system);
        QFETCH(QString, widget);
        if (system == QLatin1String("grey on white"))
            QApplication::setPalette(withTips(QColor(0xa6, 0xa6, 0xa6), Qt::white));
        else if (system == QLatin1String("light on dark"))
            QApplication::setPalette(withTips(QColor(238, 238, 238), QColor(53, 53, 53)));
        else if (system == QLatin1String("a themed style"))
            QApplication::setStyle(new ThemedTips(QStyleFactory::create(m_styleName)));
        if (system != QLatin1String("as the system has it"))
            QToolTip::setPalette(QApplication::palette());

        MainWindow window;
        window.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *target = child<QWidget>(&window, qPrintable(widget));
        QVERIFY(!target->toolTip().isEmpty());
        // What the mouse resting on the widget sends it.
        const QPoint at = target->rect().center();
        QHelpEvent hover(QEvent::ToolTip, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &hover);
        QLabel *tip = nullptr;
        QTRY_VERIFY((tip = shownTip()) != nullptr);
        QCOMPARE(tip->text(), target->toolTip());
        QVERIFY(QTest::qWaitForWindowExposed(tip));

        // The whole text inside the tip.
        const QSize needed = tip->fontMetrics().size(Qt::TextSingleLine, tip->text());
        QVERIFY2(tip->contentsRect().width() >= needed.width(),
                 qPrintable(QStringLiteral("%1 wide for %2").arg(tip->contentsRect().width()).arg(needed.width())));

        const Drawn drawn = drawnColours(tip->grab().toImage());
        const double ratio = Contrast::ratio(drawn.ink, drawn.background);
        qInfo("%s: %s on %s, %.2f:1, %d pixels of text", QTest::currentDataTag(), qPrintable(drawn.ink.name()),
              qPrintable(drawn.background.name()), ratio, drawn.inkPixels);
        QVERIFY2(ratio >= wcagAA, qPrintable(QStringLiteral("%1 on %2 is %3:1")
                                                 .arg(drawn.ink.name(), drawn.background.name())
                                                 .arg(ratio, 0, 'f', 2)));
        // Letters are drawn: many pixels, not a stray one.
        QVERIFY2(drawn.inkPixels >= 5 * tip->text().size(), qPrintable(QString::number(drawn.inkPixels)));
        // And they are the designed pair, whatever the style and the system would draw: black letters (their
        // cores, as smoothing leaves them) on the classic tip yellow.
        QCOMPARE(drawn.background, Colours::tipYellow);
        QVERIFY2(Contrast::ratio(drawn.ink, Colours::black) < 1.1, qPrintable(drawn.ink.name()));
    }

private:
    QString m_styleName;
};

QTEST_MAIN(TestToolTips)
#include "tst_tooltips.moc"
