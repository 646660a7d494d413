/*
 * Measures how clearly texts stand out from their background, in ten window states under a light
 * and a dark palette. Each row sets the palette, builds one window, brings it into the named state
 * and shows it. Contrast::texts then supplies the texts with their ratios, and those that are too
 * low are reported together. The style is chosen once for all rows, while the palette is put back
 * after each.
 */
#include "Contrast.h"
#include "Widgets.h"
#include "app/Application.h"
#include "catalogue/HandCataloguePanel.h"
#include "scoresheet/ScoreSheetPanel.h"
#include "shell/AboutDialog.h"
#include "shell/MainWindow.h"
#include "shell/SplashScreen.h"
#include "shell/VornInfoDialog.h"
#include "ui/MessagePrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The WCAG level AA minimum for text of normal size. It is applied to large text too, for which
// the guideline would accept 3:1.
constexpr double wcagAA = 4.5;

// A dark scheme as desktops ship it (qt6ct's "darker", KDE's Breeze Dark): light text on dark faces.
QPalette darkPalette()
{
    QPalette p;
    // The light text on the window colour, 238 on 53, comes to about 10.6:1 by the WCAG formula,
    // so the ordinary text of this palette clears the limit with room to spare.
    const QColor window(53, 53, 53), base(35, 35, 35), text(238, 238, 238), disabled(127, 127, 127);
    // Both groups get the same colours, so the result does not depend on whether the window is
    // active when it is measured.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, Qt::red);
        p.setColor(group, QPalette::Light, QColor(80, 80, 80));
        p.setColor(group, QPalette::Midlight, QColor(66, 66, 66));
        p.setColor(group, QPalette::Mid, QColor(40, 40, 40));
        p.setColor(group, QPalette::Dark, QColor(25, 25, 25));
        p.setColor(group, QPalette::Shadow, Qt::black);
        p.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        p.setColor(group, QPalette::HighlightedText, Qt::black);
        p.setColor(group, QPalette::ToolTipBase, window);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, disabled);
        p.setColor(group, QPalette::Link, QColor(42, 130, 218));
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    p.setColor(QPalette::Disabled, QPalette::Text, disabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    return p;
}

// Replaces the message boxes, so that posting a game does not wait for a person. False means No,
// nothing needs changing, which lets the game be posted. An information message is not expected
// here, and qFatal ends the program with its text.
struct AnswerNo : MessagePrompter {
    void information(const QString &, const QString &text, Icon) override { qFatal("%s", qPrintable(text)); }
    bool askYesNo(const QString &, const QString &) override { return false; }
};

} // namespace

class TestContrast : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Application::setUp();
        // Fusion paints from the palette, whereas a native style may use colours of its own and
        // ignore the dark one.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    // Runs after each row, even a failed one, since the palette belongs to the whole application.
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void everyTextReads_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("state");
        // Two palettes by ten states make twenty rows, with tags such as "dark, About".
        for (const bool dark : {false, true}) {
            for (const char *state :
                 {"main window", "entering a game", "after a posting", "during a hand flash", "after a hand copy",
                  "start-up splash", "on-demand splash", "About", "information", "information after a copy"})
                QTest::addRow("%s, %s", dark ? "dark" : "light", state) << dark << QString::fromLatin1(state);
        }
    }

    // Every text of every window and state stands out from what it is drawn on by at least 4.5:1, under a
    // light and under a dark system palette.
    void everyTextReads()
    {
        QFETCH(bool, dark);
        QFETCH(QString, state);
        // Set before any window exists, so that widgets which work out colours while being built
        // start from this row's palette.
        QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());

        std::unique_ptr<QWidget> window;
        // These words pick out the five states of the main window; none of them occurs in the
        // names of the splash, About or information states.
        if (state.startsWith(QLatin1String("main window")) || state.contains(QLatin1String("game")) ||
            state.contains(QLatin1String("posting")) || state.contains(QLatin1String("hand"))) {
            auto *main = new MainWindow;
            window.reset(main);
            main->showCentred();
            QVERIFY(QTest::qWaitForWindowExposed(main));
            main->scoreSheet()->setPrompter(std::make_unique<AnswerNo>());
            // A minute outlasts the row, so the flash is still running when the texts are
            // measured.
            main->handCatalogue()->setFlashInterval(60s);
            auto *button = child<QPushButton>(main, "cmdAddGame");
            if (state == QLatin1String("entering a game") || state == QLatin1String("after a posting")) {
                button->click();
                child<QLineEdit>(main, "txtScoreLeft")->setText(QStringLiteral("250"));
                child<QLineEdit>(main, "txtScoreRight")->setText(QStringLiteral("-100"));
                child<QComboBox>(main, "cmbBagsLeft")->setCurrentIndex(3);
                child<QComboBox>(main, "cmbBagsRight")->setCurrentIndex(1);
            }
            // The first click opened the entry, and a second one on the same button posts it. The
            // boxes have to be filled in between.
            if (state == QLatin1String("after a posting"))
                button->click();
            if (state.contains(QLatin1String("hand"))) {
                main->handCatalogue()->pickVersion(QStringLiteral("45 Hand"));
                child<QListWidget>(main, "lstHands")->setCurrentRow(2);
                main->handCatalogue()->copyHand(2);
                QVERIFY(main->handCatalogue()->isFlashing());
                if (state == QLatin1String("after a hand copy")) {
                    // The copy above flashes for a minute. Copying again with an interval of 1 ms
                    // lets the flash end while QTRY_VERIFY waits.
                    main->handCatalogue()->setFlashInterval(1ms);
                    main->handCatalogue()->copyHand(2);
                    QTRY_VERIFY(!main->handCatalogue()->isFlashing());
                }
            }
        } else if (state.contains(QLatin1String("splash"))) {
            window = std::make_unique<SplashScreen>(state.startsWith(QLatin1String("on-demand"))
                                                        ? SplashScreen::Mode::OnDemand
                                                        : SplashScreen::Mode::Startup);
        } else if (state == QLatin1String("About")) {
            window = std::make_unique<AboutDialog>();
        } else {
            window = std::make_unique<VornInfoDialog>();
            // Only "information after a copy" matches here, as the hand copy was dealt with in the
            // first branch.
            if (state.contains(QLatin1String("copy")))
                QTest::mouseClick(child<QLabel>(window.get(), "Label2"), Qt::LeftButton);
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        const QList<Contrast::Text> texts = Contrast::texts(window.get());
        // With an empty list the loop below would find no failures and the test would pass without
        // having measured anything.
        QVERIFY(texts.size() >= 3);
        QStringList failures;
        // Above the highest possible ratio, 21:1 for black on white, so the first text replaces
        // it.
        double lowest = 100;
        for (const Contrast::Text &text : texts) {
            lowest = std::min(lowest, text.ratio);
            // A ratio of exactly 4.5 passes. Failures are collected instead of stopping at the
            // first, so one run names all texts that need attention.
            if (text.ratio < wcagAA)
                failures << QStringLiteral("%1: %2 on %3 is %4:1")
                                .arg(text.where, text.text.name(), text.background.name())
                                .arg(text.ratio, 0, 'f', 2);
        }
        // The cast makes the size match %lld on platforms where the size type is narrower.
        qInfo("%s: %lld texts, lowest contrast %.2f:1", QTest::currentDataTag(), qlonglong(texts.size()), lowest);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }
};

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
