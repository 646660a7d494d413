#include "EventCounter.h"
#include "MessageBoxAnswer.h"
#include "TextFit.h"

#include "Widgets.h"
#include "app/Application.h"
#include "catalogue/HandCataloguePanel.h"
#include "shell/AboutDialog.h"
#include "shell/MainWindow.h"
#include "shell/SplashScreen.h"
#include "shell/VornInfoDialog.h"
#include "ui/Clipboard.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {} // namespace

// No text of any window is clipped, with the fonts this machine has, in every state a user can bring them to.
// CTest runs this also under a platform theme that sets fonts of its own (BIDTALLY_EXPECT_THEME), with only the
// fallback family installed (BIDTALLY_EXPECT_FAMILY), beside a bitmap MS Sans Serif of one size
// (BIDTALLY_EXPECT_BITMAP), and under Wine at Windows' scales with and without Windows' bitmap MS Sans Serif
// (BIDTALLY_EXPECT_INSTALLED, BIDTALLY_EXPECT_ABSENT); each run first makes sure that it is so.
class TestTextFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        EventCounter changes(QEvent::ApplicationFontChange, qApp);
        Application::setUp();
        const QByteArray theme = qgetenv("BIDTALLY_EXPECT_THEME");
        if (!theme.isEmpty()) {
            QVERIFY2(QApplication::style()->name().contains(QString::fromLatin1(theme)),
                     qPrintable(QApplication::style()->name()));
            // The theme applies its own font once the event loop runs; the designed one must win afterwards.
            QTRY_VERIFY(changes.count >= 3);
            QCOMPARE(QApplication::font(), Fonts::sansSerif());
        }
        // The faces the run is made for are there, or not there: Windows' bitmap MS Sans Serif, say.
        const QStringList families = QFontDatabase::families();
        for (const QString &face : qEnvironmentVariable("BIDTALLY_EXPECT_INSTALLED").split(u',', Qt::SkipEmptyParts))
            QVERIFY2(families.contains(face), qPrintable(face + QStringLiteral(" is not installed")));
        for (const QString &face : qEnvironmentVariable("BIDTALLY_EXPECT_ABSENT").split(u',', Qt::SkipEmptyParts))
            QVERIFY2(!families.contains(face), qPrintable(face + QStringLiteral(" is installed")));
        // A bitmap face with the one size it has ("MS Sans Serif:18"): at any other size it cannot be drawn.
        if (const QString bitmap = qEnvironmentVariable("BIDTALLY_EXPECT_BITMAP"); !bitmap.isEmpty()) {
            const QString face = bitmap.section(u':', 0, 0);
            QVERIFY2(families.contains(face), qPrintable(face + QStringLiteral(" is not installed")));
            QVERIFY2(!QFontDatabase::isSmoothlyScalable(face), qPrintable(face + QStringLiteral(" is scalable")));
            QCOMPARE(QFontDatabase::pointSizes(face), QList<int>{bitmap.section(u':', 1).toInt()});
        }
        const QByteArray family = qgetenv("BIDTALLY_EXPECT_FAMILY");
        if (!family.isEmpty())
            QCOMPARE(QFontInfo(QApplication::font()).family(), QString::fromLatin1(family));
        qApp->removeEventFilter(&changes);
        qInfo("application font: %s", qPrintable(QFontInfo(QApplication::font()).family()));
    }

    // Each face and size the windows ask for, as the font system gives it: at the size asked (a bitmap face only
    // at a size it has), naming no family beside the one it draws with (a second one has the font system gather
    // the fallbacks of every font at once, at start-up), and as wide as the design has it. A designed face keeps
    // its own widths; an Arial-like face stands in for Arial as it is, and for MS Sans Serif, a twentieth
    // narrower, at 95 %; any other face is narrowed until it sets a sample of the program's texts as wide as Arial
    // would (times 95 % for MS Sans Serif), or as near below as it can.
    void facesAsDesigned_data()
    {
        QTest::addColumn<bool>("msSansSerif");
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("MS Sans Serif 8.25") << true << 8.25 << false;
        QTest::newRow("MS Sans Serif 8.25 bold") << true << 8.25 << true;
        QTest::newRow("MS Sans Serif 9.75") << true << 9.75 << false;
        QTest::newRow("MS Sans Serif 12 bold") << true << 12.0 << true;
        QTest::newRow("Arial 9.75 bold") << false << 9.75 << true;
        QTest::newRow("Arial 12 bold") << false << 12.0 << true;
        QTest::newRow("Arial 20.25 bold") << false << 20.25 << true;
    }

    void facesAsDesigned()
    {
        QFETCH(bool, msSansSerif);
        QFETCH(qreal, pointSize);
        QFETCH(bool, bold);
        const QFont font = msSansSerif ? Fonts::sansSerif(pointSize, bold) : Fonts::arial(pointSize, bold);
        const QFontInfo drawn(font);
        const QString face = drawn.family();
        QFont unstretched = font;
        unstretched.setStretch(QFont::Unstretched);
        const int em = QFontInfo(unstretched).pixelSize();
        const qreal width = QFontMetricsF(font).horizontalAdvance(Fonts::widthSample());
        const qreal designed = Fonts::arialSampleEms(bold) * em * (msSansSerif ? 0.95 : 1.0);
        qInfo("%s %.2f pt, %d px, stretch %d: the sample %.1f px wide, Arial's %s %.1f", qPrintable(face),
              drawn.pointSizeF(), em, font.stretch(), width, msSansSerif ? "less a twentieth" : "", designed);

        QVERIFY2(std::abs(drawn.pointSizeF() - pointSize) < 0.5,
                 qPrintable(QStringLiteral("%1 drawn at %2 pt").arg(face).arg(drawn.pointSizeF())));
        if (face == font.families().value(0))
            QCOMPARE(font.families(), QStringList{face});

        const QStringList designedFaces =
            msSansSerif ? QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")}
                        : QStringList{QStringLiteral("Arial")};
        const QStringList arialWidths{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                      QStringLiteral("Arimo")};
        if (designedFaces.contains(face, Qt::CaseInsensitive)) {
            QCOMPARE(font.stretch(), 100);
        } else if (arialWidths.contains(face, Qt::CaseInsensitive)) {
            QCOMPARE(font.stretch(), msSansSerif ? 95 : 100);
        } else {
            QVERIFY2(width <= designed * 1.03,
                     qPrintable(QStringLiteral("%1 px wide for %2").arg(width, 0, 'f', 1).arg(designed, 0, 'f', 1)));
            // Narrowed no more than it must: small sizes set whole pixels per letter, so a stretch of one more
            // would set the sample wider than the design.
            QFont wider = font;
            wider.setStretch(font.stretch() + 1);
            const qreal widerWidth = QFontMetricsF(wider).horizontalAdvance(Fonts::widthSample());
            QVERIFY2(font.stretch() >= (msSansSerif ? 95 : 100) || widerWidth > designed,
                     qPrintable(QStringLiteral("narrowed to %1 %, though %2 % sets %3 px")
                                    .arg(font.stretch())
                                    .arg(wider.stretch())
                                    .arg(widerWidth, 0, 'f', 1)));
        }
    }

    // At any size, not only those the windows ask for now (a label shrinks its text, a window may take another
    // size one day): each face drawn at the size asked, a bitmap face (Windows' MS Sans Serif) only at a size it
    // has, never at the nearest it has, and naming no family beside the one it draws with.
    void facesAtAnySize_data()
    {
        QTest::addColumn<bool>("msSansSerif");
        QTest::addColumn<qreal>("pointSize");
        for (int halfPoints = 12; halfPoints <= 40; ++halfPoints) {
            QTest::addRow("MS Sans Serif %.1f", halfPoints / 2.0) << true << halfPoints / 2.0;
            QTest::addRow("Arial %.1f", halfPoints / 2.0) << false << halfPoints / 2.0;
        }
    }

    void facesAtAnySize()
    {
        QFETCH(bool, msSansSerif);
        QFETCH(qreal, pointSize);
        const QFont font = msSansSerif ? Fonts::sansSerif(pointSize) : Fonts::arial(pointSize);
        const QFontInfo drawn(font);
        QVERIFY2(std::abs(drawn.pointSizeF() - pointSize) < 0.5,
                 qPrintable(QStringLiteral("%1 drawn at %2 pt").arg(drawn.family()).arg(drawn.pointSizeF())));
        if (drawn.family() == font.families().value(0))
            QCOMPARE(font.families(), QStringList{drawn.family()});
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("About") << QStringLiteral("About");
        QTest::newRow("information") << QStringLiteral("information");
        QTest::newRow("information after a copy") << QStringLiteral("information after a copy");
    }

    void dialogs()
    {
        QFETCH(QString, which);
        std::unique_ptr<QDialog> dialog;
        if (which == QLatin1String("About"))
            dialog = std::make_unique<AboutDialog>();
        else
            dialog = std::make_unique<VornInfoDialog>();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        if (which.contains(QLatin1String("copy")))
            QTest::mouseClick(dialog->findChild<QLabel *>(QStringLiteral("Label2")), Qt::LeftButton);
        const QStringList problems = TextFit::clippedTexts(dialog.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void splashInBothModes_data()
    {
        QTest::addColumn<bool>("fromAbout");
        QTest::newRow("start-up") << false;
        QTest::newRow("on demand") << true;
    }

    void splashInBothModes()
    {
        QFETCH(bool, fromAbout);
        SplashScreen splash(fromAbout ? SplashScreen::Mode::OnDemand : SplashScreen::Mode::Startup);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        const QStringList problems = TextFit::clippedTexts(&splash);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void mainWindowAsFirstShown()
    {
        MainWindow window;
        window.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList problems = TextFit::clippedTexts(&window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void mainWindowWithEveryVersionListed()
    {
        MainWindow window;
        window.showCentred();
        auto *versions = window.findChild<QComboBox *>(QStringLiteral("cmbVersion"));
        QVERIFY(versions);
        for (int i = 0; i < versions->count(); ++i) {
            versions->setCurrentIndex(i);
            emit versions->activated(i);
            QVERIFY(window.findChild<QListWidget *>(QStringLiteral("lstHands"))->count() > 0);
            const QStringList problems = TextFit::clippedTexts(&window);
            QVERIFY2(problems.isEmpty(), qPrintable(versions->itemText(i) + u'\n' + problems.join(u'\n')));
        }
    }

    void mainWindowWithTheEntryOpenAndAfterAPosting()
    {
        MainWindow window;
        window.showCentred();
        auto *button = window.findChild<QPushButton *>(QStringLiteral("cmdAddGame"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QStringList problems = TextFit::clippedTexts(&window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

        // A wide lead: four-digit scores and their groups.
        window.findChild<QLineEdit *>(QStringLiteral("txtScoreLeft"))->setText(QStringLiteral("-9999"));
        window.findChild<QLineEdit *>(QStringLiteral("txtScoreRight"))->setText(QStringLiteral("9999"));
        for (const char *bags : {"cmbBagsLeft", "cmbBagsRight"}) {
            auto *combo = window.findChild<QComboBox *>(QLatin1String(bags));
            combo->setCurrentIndex(combo->findText(QStringLiteral("8")));
        }
        answerNextQuestionWithNo();
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(button->text(), QStringLiteral("Enter Score"));
        problems = TextFit::clippedTexts(&window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The notice line at the foot of the window, with each caption a copy writes into it: the hand copied, the
    // report copied and a hand the clipboard refused.
    void noticeLineAfterEveryKindOfCopy()
    {
        MainWindow window;
        window.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *notice = window.findChild<QLabel *>(QStringLiteral("lblClipboard"));
        auto *versions = window.findChild<QComboBox *>(QStringLiteral("cmbVersion"));
        auto *hands = window.findChild<QListWidget *>(QStringLiteral("lstHands"));
        QVERIFY(notice && versions && hands);
        versions->setCurrentIndex(0);
        emit versions->activated(0);
        const auto checkNotice = [&](const QString &state) {
            QTRY_VERIFY2(notice->isVisible() && notice->text() != QStringLiteral("Clipboard"), qPrintable(state));
            const QStringList problems = TextFit::clippedTexts(&window);
            QVERIFY2(problems.isEmpty(), qPrintable(state + u'\n' + problems.join(u'\n')));
        };

        doubleClickRow(hands, 0);
        checkNotice(QStringLiteral("hand copied"));

        auto *button = window.findChild<QPushButton *>(QStringLiteral("cmdAddGame"));
        QTest::mouseClick(button, Qt::LeftButton);
        window.findChild<QLineEdit *>(QStringLiteral("txtScoreLeft"))->setText(QStringLiteral("250"));
        window.findChild<QLineEdit *>(QStringLiteral("txtScoreRight"))->setText(QStringLiteral("-100"));
        for (const char *bags : {"cmbBagsLeft", "cmbBagsRight"}) {
            auto *combo = window.findChild<QComboBox *>(QLatin1String(bags));
            combo->setCurrentIndex(combo->findText(QStringLiteral("1")));
        }
        answerNextQuestionWithNo();
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(button->text(), QStringLiteral("Enter Score"));
        checkNotice(QStringLiteral("report copied"));

        struct Refusing : Clipboard {
            bool putText(const QString &) override { return false; }
        };
        window.handCatalogue()->setClipboard(std::make_unique<Refusing>());
        QSignalSpy copied(window.handCatalogue(), &HandCataloguePanel::handCopied);
        doubleClickRow(hands, 1);
        QTRY_COMPARE(copied.count(), 1);
        QVERIFY(!notice->text().startsWith(QStringLiteral("Hand info is copied")));
        checkNotice(QStringLiteral("hand refused"));
    }

private:
    static void answerNextQuestionWithNo()
    {
        answerNextMessageBox([](QMessageBox *box) {
            const QStringList problems = TextFit::clippedTexts(box);
            if (!problems.isEmpty())
                qWarning("%s", qPrintable(problems.join(u'\n')));
            box->button(QMessageBox::No)->click();
        });
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
