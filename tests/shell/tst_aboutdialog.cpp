/*
 * Drives the About dialog as a user would and compares its texts, layout, keyboard focus and
 * closing results with fixed expectations. Because exec() blocks until the dialog closes, the
 * modal tests first queue steps on a ModalDriver, each tied to the object name of a window, and
 * then call runAbout, which starts the driver and enters exec(). The steps record what they see in
 * local variables, which are compared once exec() has returned. The tests of labels and layout
 * work on a dialog without exec(). All dialogs share one owner window that lives from the first
 * test to the last.
 */
#include "ModalDriver.h"
#include "TextFit.h"
#include "Widgets.h"

#include "BuildInfo.h"
#include "app/Application.h"
#include "shell/AboutDialog.h"
#include "shell/VersionText.h"
#include "ui/LineWidget.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVersionNumber>

namespace {

// A missing label gives a marker text with its name instead of a null dereference, so the
// comparison fails and tells which label is absent.
QString labelText(QWidget *window, const char *name)
{
    auto *label = child<QLabel>(window, name);
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

// The version text composed independently from the application's own version number.
QString expectedVersionText()
{
    // Only the first two segments count, and a missing one is 0: "1.2.3" gives "Version 1.2" and
    // "2" gives "Version 2.0".
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    return QStringLiteral("Version ") + QString::number(version.majorVersion()) + QLatin1Char('.') +
           QString::number(version.minorVersion());
}

// Runs exec() on a fresh About dialog while the driver works it; returns exec()'s result.
int runAbout(ModalDriver &driver, QWidget *owner)
{
    AboutDialog dialog(owner);
    // The driver has to start before exec(), which returns only when the dialog closes; the queued
    // steps are what closes it.
    driver.start();
    return dialog.exec();
}

// Without a position, mouseClick hits the centre of the widget. If the splash has no child of that
// name, the splash itself takes the click.
void clickSplash(QWidget *splash, const char *part)
{
    auto *target = splash->findChild<QWidget *>(QString::fromLatin1(part));
    QTest::mouseClick(target ? target : splash, Qt::LeftButton);
}

} // namespace

class TestAboutDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Application::setUp();
        m_owner = new QWidget;
        m_owner->resize(200, 100);
        m_owner->show();
        // A failure here keeps the test functions from running, so none of them works with an
        // owner that never appeared.
        QVERIFY(QTest::qWaitForWindowExposed(m_owner));
    }

    void cleanupTestCase() { delete m_owner; }

    // Each opening builds the dialog afresh and writes the title and version text again.
    void textsAtEachOpening()
    {
        // The expected list below is built from the application's name and version, so these are
        // first compared with the build's own constants.
        QCOMPARE(QCoreApplication::applicationName(), QString::fromUtf8(BuildInfo::applicationName));
        QCOMPARE(QCoreApplication::applicationVersion(), QString::fromUtf8(BuildInfo::versionString));
        QCOMPARE(expectedVersionText(), versionText());
        for (int opening = 1; opening <= 2; ++opening) {
            // Both objects are made anew in each round, so the second opening cannot pass on texts
            // gathered in the first.
            QStringList seen;
            ModalDriver driver;
            driver.then(QStringLiteral("frmAbout"), [&seen](QWidget *about) {
                // The texts are only gathered here and compared after exec() has returned. A
                // failing QCOMPARE leaves just the function it stands in, so inside this lambda it
                // would skip the click on OK and leave the dialog open.
                seen << about->windowTitle() << labelText(about, "lblTitle") << labelText(about, "lblVersion")
                     << labelText(about, "lblDescription") << labelText(about, "Label1") << labelText(about, "Label2")
                     << labelText(about, "Label3") << labelText(about, "Label4");
                if (auto *ok = child<QPushButton>(about, "cmdOK"))
                    ok->click();
            });
            runAbout(driver, m_owner);
            QVERIFY2(driver.allStepsRan(), qPrintable(QStringLiteral("opening %1").arg(opening)));
            // The order must match the order in which the step above streams the texts, beginning
            // with the window title.
            const QStringList expected{
                QStringLiteral("About Bidtally"),
                QCoreApplication::applicationName(),
                expectedVersionText(),
                QStringLiteral("This utility came about because of my desire to have a simple resource to list the "
                               "hands of the different versions of Vorn Duruvi and keep track of game scores."),
                QStringLiteral("  ") + QString::fromUtf8(BuildInfo::authorMail),
                QString::fromUtf8(BuildInfo::gameSitesInvitation),
                QStringLiteral("Zone Name:  ") + QString::fromUtf8(BuildInfo::zoneNickname),
                QStringLiteral("Yahoo Name:  ") + QString::fromUtf8(BuildInfo::yahooNickname)};
            QCOMPARE(seen, expected);
        }
    }

    // A screen reader reads the dialog's loose labels as it opens, but only those of three words or more: the
    // version and the address are named with what they are, and every label but the title (which the window's
    // title holds) is heard.
    void everyTextIsHeard()
    {
        AboutDialog about(m_owner);
        QCOMPARE(child<QLabel>(&about, "lblVersion")->accessibleName(),
                 QCoreApplication::applicationName() + QLatin1Char(' ') + expectedVersionText());
        QCOMPARE(child<QLabel>(&about, "Label1")->accessibleName(),
                 QStringLiteral("The author's e-mail address: ") + QString::fromUtf8(BuildInfo::authorMail));
        int heard = 0;
        for (QLabel *label : about.findChildren<QLabel *>()) {
            // A label is heard by its accessible name if it has one, otherwise by its text.
            const QString name = label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
            // A label without text has nothing to read out, and one whose words occur in the
            // window title is already heard with the title.
            if (label->text().isEmpty() || about.windowTitle().contains(name))
                continue;
            // Skipping empty parts keeps double blanks from counting as words: "Zone Name:  "
            // followed by a one-word name counts as three, not four.
            QVERIFY2(name.split(u' ', Qt::SkipEmptyParts).size() >= 3, qPrintable(label->objectName()));
            ++heard;
        }
        // The six are the version, the description and Label1 to Label4. Without this count the
        // loop would also pass if labels were missing or wrongly skipped.
        QCOMPARE(heard, 6);
    }

    void windowAndLayout()
    {
        AboutDialog dialog(m_owner);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // At 15 twips to the pixel the designed size is 394 by 242 pixels.
        QCOMPARE(dialog.size(), Twips::size(5910, 3630));
        // Equal minimum and maximum sizes are what keeps the user from resizing the dialog.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);

        // Fixed rectangles as designed; labels that size themselves keep their designed top-left corner
        // (lblVersion, right-aligned, keeps its right edge).
        const QRect designedVersion = Twips::rect(4800, 780, 930, 300);
        // QRect::right() is left + width - 1. The designed 4800 and 930 twips are 320 and 62
        // pixels, so the label must end at column 381, however wide its text is.
        QCOMPARE(child<QLabel>(&dialog, "lblVersion")->geometry().right(), designedVersion.right());
        QCOMPARE(child<QLabel>(&dialog, "lblVersion")->y(), designedVersion.y());
        QCOMPARE(child<QLabel>(&dialog, "lblTitle")->pos(), Twips::point(930, 240));
        QCOMPARE(child<QLabel>(&dialog, "Label3")->pos(), Twips::point(120, 3120));
        QCOMPARE(child<QLabel>(&dialog, "Label4")->pos(), Twips::point(120, 3360));
        QCOMPARE(child<QLabel>(&dialog, "lblDescription")->geometry(), Twips::rect(250, 1125, 5500, 690));
        QCOMPARE(child<QLabel>(&dialog, "Label1")->geometry(), Twips::rect(250, 1800, 5500, 495));
        QCOMPARE(child<QLabel>(&dialog, "Label2")->geometry(), Twips::rect(120, 2640, 3855, 495));
        QCOMPARE(child<QPushButton>(&dialog, "cmdOK")->geometry(), Twips::rect(4245, 2625, 1467, 345));
        QCOMPARE(child<QPushButton>(&dialog, "Command1")->geometry(), Twips::rect(4245, 3120, 1467, 345));
        QCOMPARE(child<QLabel>(&dialog, "picIcon")->geometry(), Twips::rect(240, 240, 540, 540));
        QVERIFY(!child<QLabel>(&dialog, "picIcon")->pixmap().isNull());

        // The etched rule: the grey line directly above the white one.
        const QList<LineWidget *> lines = dialog.findChildren<LineWidget *>(QStringLiteral("Line1"));
        // Both lines carry the same object name and are told apart by their "index" property, so
        // their order in the list does not matter. The count must be checked first, since at(1)
        // needs two entries.
        QCOMPARE(lines.size(), 2);
        const LineWidget *grey = lines.at(0)->property("index").toInt() == 1 ? lines.at(0) : lines.at(1);
        const LineWidget *white = grey == lines.at(0) ? lines.at(1) : lines.at(0);
        QCOMPARE(grey->property("index").toInt(), 1);
        QCOMPARE(white->property("index").toInt(), 0);
        QCOMPARE(grey->height(), 1);
        QCOMPARE(white->height(), 2);
        QCOMPARE(white->y(), grey->y() + 1);
        // The colours are taken from a picture of the whole dialog, so a widget lying over the
        // rule would be noticed too. The geometry of a line fits the picture's coordinates because
        // it is relative to the dialog as parent.
        const QImage picture = dialog.grab().toImage();
        QCOMPARE(picture.pixelColor(grey->geometry().center()), QColor(128, 128, 128));
        QCOMPARE(picture.pixelColor(white->geometry().center()), QColor(255, 255, 255));

        // OK is the default button and has the focus; Tab goes on to "Splash Screen".
        auto *ok = child<QPushButton>(&dialog, "cmdOK");
        auto *splash = child<QPushButton>(&dialog, "Command1");
        QVERIFY(ok->isDefault());
        QCOMPARE(splash->text(), QStringLiteral("Splash Screen"));
        // The focus comes with the activation of the window, which the window system does in its
        // own time, so this polls. The Tab key below needs a focus widget to go to.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ok));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(splash));
    }

    void textsFit()
    {
        AboutDialog dialog(m_owner);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QStringList problems = TextFit::clippedTexts(&dialog);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        // Plain text keeps characters such as "<" in a label from being taken for markup. Labels
        // without text, such as one that shows a picture, are exempt.
        for (auto *label : dialog.findChildren<QLabel *>())
            QVERIFY2(label->textFormat() == Qt::PlainText || label->text().isEmpty(), qPrintable(label->objectName()));
    }

    void closes_data()
    {
        // The column holds either "click OK", "close" or a list of key names separated by blanks,
        // which closes() sends one after the other.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("OK button") << QStringLiteral("click OK") << int(QDialog::Accepted);
        QTest::newRow("Enter on OK") << QStringLiteral("Return") << int(QDialog::Accepted);
        QTest::newRow("keypad Enter on OK") << QStringLiteral("Enter") << int(QDialog::Accepted);
        QTest::newRow("Escape on OK") << QStringLiteral("Escape") << int(QDialog::Rejected);
        // Tab first moves the focus from OK to the other button, to show that Escape rejects from
        // there as well.
        QTest::newRow("Escape on Splash Screen") << QStringLiteral("Tab Escape") << int(QDialog::Rejected);
        QTest::newRow("close box") << QStringLiteral("close") << int(QDialog::Rejected);
    }

    void closes()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        bool stillOpenAfter = false;
        ModalDriver driver;
        driver.then(QStringLiteral("frmAbout"), [&](QWidget *about) {
            // The pointer turns null if the dialog is destroyed by the input, so the visibility
            // check at the end of the step never touches a dead object.
            QPointer<QWidget> guard(about);
            if (how == QLatin1String("click OK")) {
                QTest::mouseClick(child<QPushButton>(about, "cmdOK"), Qt::LeftButton);
            } else if (how == QLatin1String("close")) {
                about->close();
            } else {
                for (const QString &key : how.split(QLatin1Char(' '))) {
                    // Asked anew for each key because Tab moves the focus: with "Tab Escape", OK
                    // gets the Tab and "Splash Screen" gets the Escape.
                    QWidget *focus = QApplication::focusWidget();
                    const Qt::Key code = key == QLatin1String("Tab")      ? Qt::Key_Tab
                                         : key == QLatin1String("Return") ? Qt::Key_Return
                                         : key == QLatin1String("Enter")  ? Qt::Key_Enter
                                                                          : Qt::Key_Escape;
                    // Qt tells the two Enter keys apart: the main one is Key_Return, the one on
                    // the keypad is Key_Enter with the keypad modifier.
                    QTest::keyClick(focus, code, code == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                }
            }
            // Read straight after the input, while exec() has not yet returned, so it shows
            // whether that input alone closed the dialog.
            stillOpenAfter = guard && guard->isVisible();
        });
        const int answer = runAbout(driver, m_owner);
        QVERIFY(driver.allStepsRan());
        QVERIFY(!driver.timedOut());
        QVERIFY(!stillOpenAfter);
        QCOMPARE(answer, result);
    }

    // While "Splash Screen" has the focus, Enter presses it rather than OK.
    void enterOnSplashButtonOpensTheSplash()
    {
        QString invitation;
        bool aboutOpenAfterSplash = false;
        ModalDriver driver;
        driver
            .then(QStringLiteral("frmAbout"),
                  [](QWidget *about) {
                      // In a QDialog a focused auto-default button takes over from the default
                      // button, so Return reaches "Splash Screen" although OK is the default.
                      child<QPushButton>(about, "Command1")->setFocus();
                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                  })
            .then(QStringLiteral("frmSplash"),
                  [&invitation](QWidget *splash) {
                      invitation = labelText(splash, "lblClickAnywhere");
                      clickSplash(splash, "lblClickAnywhere");
                  })
            .then(QStringLiteral("frmAbout"), [&aboutOpenAfterSplash](QWidget *about) {
                // Seen before OK is clicked, so it proves that closing the splash did not close
                // the dialog under it.
                aboutOpenAfterSplash = about->isVisible();
                child<QPushButton>(about, "cmdOK")->click();
            });
        runAbout(driver, m_owner);
        QVERIFY2(driver.allStepsRan(), qPrintable(QStringLiteral("waiting for ") + driver.waitingFor()));
        QCOMPARE(invitation, QStringLiteral("Click anywhere on here to continue."));
        QVERIFY(aboutOpenAfterSplash);
    }

    // "Splash Screen" twice in one opening: each time the splash invites to continue, one click anywhere on it
    // closes it and the About dialog stays open; the flag stays set after the dialog has closed.
    void splashTwiceInOneOpening()
    {
        QStringList invitations;
        QStringList splashParents;
        int aboutStillOpen = 0;
        auto openSplash = [&aboutStillOpen](QWidget *about) {
            if (about->isVisible())
                ++aboutStillOpen;
            QTest::mouseClick(child<QPushButton>(about, "Command1"), Qt::LeftButton);
        };
        // Makes a step that clicks the given part. The inner lambda copies the pointer because
        // this parameter is gone when the step runs; the string literals passed in live as long as
        // the program. The two lists are taken by reference and outlive exec().
        auto readAndClick = [&](const char *part) {
            return [&invitations, &splashParents, part](QWidget *splash) {
                invitations << labelText(splash, "lblClickAnywhere");
                splashParents << (splash->parentWidget() ? splash->parentWidget()->objectName() : QString());
                clickSplash(splash, part);
            };
        };
        ModalDriver driver;
        driver.then(QStringLiteral("frmAbout"), openSplash)
            .then(QStringLiteral("frmSplash"), readAndClick("picLogo"))
            .then(QStringLiteral("frmAbout"), openSplash)
            .then(QStringLiteral("frmSplash"), readAndClick("fraMainFrame"))
            .then(QStringLiteral("frmAbout"), [&aboutStillOpen](QWidget *about) {
                if (about->isVisible())
                    ++aboutStillOpen;
                child<QPushButton>(about, "cmdOK")->click();
            });
        const int answer = runAbout(driver, m_owner);
        QVERIFY2(driver.allStepsRan(), qPrintable(QStringLiteral("waiting for ") + driver.waitingFor()));
        QCOMPARE(answer, int(QDialog::Accepted));
        const QString invitation = QStringLiteral("Click anywhere on here to continue.");
        QCOMPARE(invitations, QStringList({invitation, invitation}));
        QCOMPARE(splashParents, QStringList({QStringLiteral("frmAbout"), QStringLiteral("frmAbout")}));
        // One sighting before each of the two splash clicks and one in the last step, before OK.
        QCOMPARE(aboutStillOpen, 3);
    }

private:
    // Parent of the dialogs. They are local objects that are gone before cleanupTestCase deletes
    // the owner, so it never deletes one of them.
    QWidget *m_owner = nullptr;
};

QTEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
