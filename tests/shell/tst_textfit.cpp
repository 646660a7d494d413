#include "MessageBoxAnswer.h"
#include "TextFit.h"

#include "app/Application.h"
#include "shell/MainWindow.h"
#include "shell/SplashScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// No text of the main window or the splash is clipped, with the fonts this machine has, in every state a user
// can bring them to.
class TestTextFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Application::setUp(); }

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
