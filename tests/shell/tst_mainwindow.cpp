#include "HandLines.h"
#include "MessageBoxAnswer.h"
#include "Widgets.h"
#include "app/Application.h"
#include "catalogue/HandCataloguePanel.h"
#include "scoresheet/ScoreSheetPanel.h"
#include "shell/MainWindow.h"
#include "ui/Clipboard.h"
#include "ui/LineWidget.h"
#include "ui/MessagePrompter.h"

#include "BuildInfo.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOption>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

// The status bar's time format: the pinned C locale writes HH:mm. Windows keeps the user's locale, whose short
// format has no seconds (U.S. English: h:mm AP).
static QString hoursAndMinutes()
{
#ifdef Q_OS_WIN
    return QLocale().timeFormat(QLocale::ShortFormat);
#else
    return QStringLiteral("HH:mm");
#endif
}

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Application::setUp();
        QVERIFY2(HandLines::problems().isEmpty(), qPrintable(HandLines::problemReport()));
    }

    void init()
    {
        m_window = new MainWindow;
        m_window->showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup() { delete m_window.data(); }

    void firstShownState()
    {
        QCOMPARE(m_window->windowTitle(), QString::fromUtf8(BuildInfo::applicationName));

        auto *versions = child<QComboBox>("cmbVersion");
        QStringList listed;
        for (int i = 0; i < versions->count(); ++i)
            listed << versions->itemText(i);
        QCOMPARE(listed, HandLines::names());
        QCOMPARE(versions->currentIndex(), -1);
        QVERIFY(versions->currentText().isEmpty());
        QCOMPARE(child<QListWidget>("lstHands")->count(), 0);

        QVERIFY(!child<QLabel>("lblClipboard")->isVisible());
        QCOMPARE(child<QLineEdit>("txtTeamVara")->text(), QStringLiteral("Vara"));
        QCOMPARE(child<QLineEdit>("txtTeamVorn")->text(), QStringLiteral("Vorn"));
        for (const char *list : {"txtScoreListLeft", "txtBagsListLeft", "txtScoreListRight", "txtBagsListRight"})
            QVERIFY2(textOf(child<QWidget>(list)).isEmpty(), list);
        for (const char *total : {"txtTotalScoreLeft", "txtTotalBagsLeft", "txtTotalScoreRight", "txtTotalBagsRight"}) {
            QVERIFY2(child<QLineEdit>(total)->text().isEmpty(), total);
            QVERIFY2(child<QLineEdit>(total)->isVisible(), total);
        }
        for (const char *hidden :
             {"txtScoreLeft", "cmbBagsLeft", "txtScoreRight", "cmbBagsRight", "lblScoreLeft", "lblBagsLeft",
              "lblScoreRight", "lblBagsRight", "lblGamesEntered", "lblWinningTeam", "txtWinningTeam"})
            QVERIFY2(!child<QWidget>(hidden)->isVisible(), hidden);
        QVERIFY(child<QLabel>("lblFirstScore")->isVisible());
        auto *button = child<QPushButton>("cmdAddGame");
        QVERIFY(button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("Enter Score"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));
    }

    // Keys can reach the window before the window system has activated it: on X11, while no window has the
    // focus (the splash has just closed), keys go to the window under the pointer. They go to the first control
    // of the focus order, as they do once the window is active: Enter or Space on "Enter Score" opens the entry.
    void keysBeforeTheWindowIsActivatedGoToTheButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void keysBeforeTheWindowIsActivatedGoToTheButton()
    {
        QFETCH(int, key);
        delete m_window.data();
        const std::unique_ptr<MainWindow> window(new MainWindow);
        window->showCentred();
        QVERIFY2(!window->isActiveWindow(), "the window system has not activated the window yet");
        QTest::keyClick(window->windowHandle(), Qt::Key(key));
        auto *button = ::child<QPushButton>(window.get(), "cmdAddGame");
        QCOMPARE(button->text(), QStringLiteral("Post Score"));
        QVERIFY(::child<QLineEdit>(window.get(), "txtScoreLeft")->isVisible());
        // And once it is active, the keyboard is still on the button.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));
    }

    void focusOrderFollowsTheSheetThenTheCatalogue()
    {
        // From the button, Tab visits the catalogue and then the team names and totals; hidden entry boxes are
        // skipped.
        const QStringList expected{QStringLiteral("cmdAddGame"),        QStringLiteral("cmbVersion"),
                                   QStringLiteral("lstHands"),          QStringLiteral("txtTeamVara"),
                                   QStringLiteral("txtTeamVorn"),       QStringLiteral("txtTotalScoreLeft"),
                                   QStringLiteral("txtTotalBagsLeft"),  QStringLiteral("txtTotalScoreRight"),
                                   QStringLiteral("txtTotalBagsRight"), QStringLiteral("txtScoreListLeft")};
        QStringList visited;
        QWidget *widget = child<QWidget>("cmdAddGame");
        for (int i = 0; i < expected.size(); ++i) {
            visited << widget->objectName();
            widget = widget->nextInFocusChain();
            while (!(widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)))
                widget = widget->nextInFocusChain();
        }
        QCOMPARE(visited, expected);
    }

    // Every stop of the Tab key shows that it has the focus: each control draws otherwise with the focus than
    // without it, in every state of the sheet, with its totals and lists empty, with the entry open, after a
    // game, and with a version's hands listed. A read-only box shows a caret as a box that takes typing does.
    void everyTabStopShowsItsFocus_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("stops");
        const QStringList catalogueAndNames{QStringLiteral("cmdAddGame"), QStringLiteral("cmbVersion"),
                                            QStringLiteral("lstHands"), QStringLiteral("txtTeamVara"),
                                            QStringLiteral("txtTeamVorn")};
        const QStringList totals{QStringLiteral("txtTotalScoreLeft"), QStringLiteral("txtTotalBagsLeft"),
                                 QStringLiteral("txtTotalScoreRight"), QStringLiteral("txtTotalBagsRight")};
        const QStringList lists{QStringLiteral("txtScoreListLeft"), QStringLiteral("txtBagsListLeft"),
                                QStringLiteral("txtScoreListRight"), QStringLiteral("txtBagsListRight")};
        const QStringList entry{QStringLiteral("txtScoreLeft"), QStringLiteral("cmbBagsLeft"),
                                QStringLiteral("txtScoreRight"), QStringLiteral("cmbBagsRight")};
        QTest::newRow("before the first game") << "fresh" << catalogueAndNames + totals + lists;
        QTest::newRow("entering a game") << "entry" << catalogueAndNames + lists + entry;
        QTest::newRow("after a game") << "posted"
                                      << catalogueAndNames + totals + lists +
                                             QStringList{QStringLiteral("txtWinningTeam")};
        QTest::newRow("hands listed") << "hands" << catalogueAndNames + totals + lists;
    }

    void everyTabStopShowsItsFocus()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, stops);
        // A steady caret: a blinking one could be off at either picture.
        QStyleHints *hints = QGuiApplication::styleHints();
        const int flashTime = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
        const auto restore = qScopeGuard([hints, flashTime] { hints->setCursorFlashTime(flashTime); });
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        auto *button = child<QPushButton>("cmdAddGame");
        if (state == QLatin1String("entry")) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (state == QLatin1String("posted")) {
            postGame(QStringLiteral("250"), 3, QStringLiteral("-100"), 1);
        } else if (state == QLatin1String("hands")) {
            auto *versions = child<QComboBox>("cmbVersion");
            versions->setFocus(Qt::TabFocusReason);
            QTest::keyClick(versions, Qt::Key_Down);
            QVERIFY(child<QListWidget>("lstHands")->count() > 0);
        }
        // To the button by the keyboard, from the stop before it: styles such as Fusion frame a focus only after
        // keyboard navigation.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));

        // Once round: each stop drawn with the focus, then again as Tab takes the focus on.
        QStringList visited;
        QStringList unseen;
        QWidget *stop = button;
        QImage withFocus = focusArea(stop);
        do {
            visited << stop->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *next = QApplication::focusWidget();
            QVERIFY(next && next != stop);
            if (focusArea(stop) == withFocus)
                unseen << stop->objectName();
            stop = next;
            withFocus = focusArea(stop);
        } while (stop != button && visited.size() <= stops.size());
        QCOMPARE(visited, stops);
        QCOMPARE(unseen, QStringList());
    }

    void windowCannotBeResizedOrMaximised()
    {
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
        const Qt::WindowFlags flags = m_window->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        const QSize before = m_window->size();
        m_window->resize(before + QSize(100, 100));
        QCOMPARE(m_window->size(), before);
        // The client area is the designed 6870 x 5145 twips, status bar included, below the menu bar.
        QCOMPARE(m_window->centralWidget()->width(), 458);
        QCOMPARE(m_window->centralWidget()->height() + m_window->statusBar()->height(), 343);
    }

    void menusCarryTheirAccessKeys_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("text");
        QTest::newRow("exit") << "mnuFileExit"
                              << "E&xit";
        QTest::newRow("info") << "mnuVornInfo"
                              << "&More Vorn Duruvi Info...";
        QTest::newRow("about") << "mnuHelpAbout"
                               << "&About ";
    }

    void menusCarryTheirAccessKeys()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, text);
        auto *action = m_window->findChild<QAction *>(objectName);
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QVERIFY(action->shortcut().isEmpty());
        QStringList menus;
        for (QAction *menu : m_window->menuBar()->actions())
            menus << menu->text();
        QCOMPARE(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Help")}));
    }

    void exitClosesAndDestroysTheWindow()
    {
        // Closing it ends the program: it is the one window that quits the application when it closes.
        QVERIFY(m_window->testAttribute(Qt::WA_QuitOnClose));
        m_window->findChild<QAction *>(QStringLiteral("mnuFileExit"))->trigger();
        QTRY_VERIFY(m_window.isNull());
    }

    void statusBarPanels()
    {
        auto *hint = child<QLabel>("sbPanelHint");
        QCOMPARE(hint->text(), QStringLiteral("Hold mouse over any item for tool tip."));
        QCOMPARE(hint->toolTip(), QStringLiteral("Send me a comment at ") + QString::fromUtf8(BuildInfo::authorMail));
        auto *company = child<QLabel>("sbPanelCompany");
        QCOMPARE(company->text(), QString::fromUtf8(BuildInfo::companyName));
        QCOMPARE(company->toolTip(), QStringLiteral("Visit us at ") + QString::fromUtf8(BuildInfo::companyWebAddress));
        // The first panel takes what the others leave; the others are at least their minimum widths.
        QVERIFY(hint->width() >= 113);
        QVERIFY(company->width() >= 127);
        QCOMPARE(child<QLabel>("sbPanelDate")->text(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        // Hours and minutes only; the minute may just have turned.
        const QString format = hoursAndMinutes();
        const QString time = child<QLabel>("sbPanelTime")->text();
        const QTime now = QTime::currentTime();
        QVERIFY2(time == QLocale().toString(now, format) || time == QLocale().toString(now.addSecs(-60), format),
                 qPrintable(time));
    }

    void noticeShowsWhatTheLastCopyReported()
    {
        auto *notice = child<QLabel>("lblClipboard");
        m_window->showNotice({QStringLiteral("<b>first</b>"), QStringLiteral("tip one"), QColor(64, 0, 64)});
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("<b>first</b>"));
        QCOMPARE(notice->textFormat(), Qt::PlainText);
        m_window->showNotice({QStringLiteral("second"), QStringLiteral("tip two"), QColor(0, 0, 128)});
        QCOMPARE(notice->text(), QStringLiteral("second"));
        QCOMPARE(notice->toolTip(), QStringLiteral("tip two"));
        QCOMPARE(notice->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(notice->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    }

    // The notice line shows whichever copy ran last: the score report, then a hand, then the report again.
    void noticeFollowsTheLastCopy()
    {
        auto *notice = child<QLabel>("lblClipboard");
        postGame(QStringLiteral("250"), 3, QStringLiteral("-100"), 1);
        QCOMPARE(notice->text(), QStringLiteral("Score info is copied to the clipboard."));
        QCOMPARE(notice->toolTip(), QStringLiteral("You may paste this in the gameroom."));
        QCOMPARE(notice->palette().color(QPalette::WindowText), QColor(0, 0, 128));

        // The last hand of the first version.
        const HandLines::Version &version = HandLines::versions().constFirst();
        m_window->handCatalogue()->pickVersion(version.name);
        auto *hands = child<QListWidget>("lstHands");
        QCOMPARE(hands->count(), version.count());
        const QPoint row = hands->visualItemRect(hands->item(version.count() - 1)).center();
        QTest::mouseClick(hands->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(hands->viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(notice->text(), QStringLiteral("Hand info is copied to the clipboard"));
        QCOMPARE(notice->toolTip(), QStringLiteral("The hand number, name and description have been copied to the "
                                                   "clipboard.  You may paste this in the game room."));
        QCOMPARE(notice->palette().color(QPalette::WindowText), QColor(64, 0, 64));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), version.line(version.count() - 1));

        postGame(QStringLiteral("250"), 3, QStringLiteral("-100"), 1);
        QCOMPARE(notice->text(), QStringLiteral("Score info is copied to the clipboard."));
        QCOMPARE(notice->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Score results after the 2nd game")));
    }

    // A report copied while a hand flashes is replaced on the clipboard when the flash ends: the notice says so.
    void handCopyEndingAfterAReportHasTheLastWord()
    {
        // The last hand of the last version.
        const HandLines::Version &version = HandLines::versions().constLast();
        m_window->handCatalogue()->pickVersion(version.name);
        m_window->handCatalogue()->copyHand(version.count() - 1);
        QVERIFY(m_window->handCatalogue()->isFlashing());

        postGame(QStringLiteral("10"), 0, QStringLiteral("20"), 0);
        auto *notice = child<QLabel>("lblClipboard");
        QCOMPARE(notice->text(), QStringLiteral("Score info is copied to the clipboard."));

        QTRY_VERIFY(!m_window->handCatalogue()->isFlashing());
        QCOMPARE(QGuiApplication::clipboard()->text(), version.line(version.count() - 1));
        QCOMPARE(notice->text(), QStringLiteral("Hand info is copied to the clipboard"));
        QCOMPARE(notice->palette().color(QPalette::WindowText), QColor(64, 0, 64));
    }

    // The drawn lines of the sheet are separators to a screen reader, not anonymous controls.
    void linesAreSeparators()
    {
        const QList<LineWidget *> lines = m_window->findChildren<LineWidget *>();
        QCOMPARE(lines.size(), 11); // the rule under the menu bar and the ten lines of the score sheet
        for (LineWidget *line : lines) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(line);
            QVERIFY(accessible);
            QCOMPARE(accessible->role(), QAccessible::Separator);
            QVERIFY2(accessible->text(QAccessible::Name).isEmpty(), qPrintable(line->objectName()));
        }
    }

    // After the wall clock jumps (a resume from suspend, a time correction), the panels show the new date and
    // minute within about a second, not at the next turn of the minute they expected.
    void clockPanelsFollowAJumpWithinASecond()
    {
        const QDateTime start(QDate(2026, 12, 21), QTime(14, 5, 10));
        QDateTime now = start;
        m_window->setClock([&now] { return now; });
        auto *date = child<QLabel>("sbPanelDate");
        auto *time = child<QLabel>("sbPanelTime");
        const QLocale locale;
        QCOMPARE(date->text(), locale.toString(start.date(), QLocale::ShortFormat));
        const QString before = time->text();
        QVERIFY(before.contains(QStringLiteral("05")));

        now = QDateTime(QDate(2026, 12, 22), QTime(9, 41, 30)); // the next morning, half-way into a minute
        QTRY_VERIFY_WITH_TIMEOUT(time->text() != before, 2500);
        QVERIFY2(time->text().contains(QStringLiteral("41")), qPrintable(time->text()));
        QCOMPARE(date->text(), locale.toString(now.date(), QLocale::ShortFormat));
        m_window->setClock([] { return QDateTime::currentDateTime(); });
    }

    // "Check your Scores!" as the program asks it, answered from the keyboard: only a deliberate No posts the game.
    // Enter takes the default answer and Escape or the close box backs out of the question; both mean Yes, "I
    // need to change something", and leave the entry open and filled.
    void checkYourScoresAnsweredByKeyboard_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("posted");
        QTest::newRow("Enter") << QList<int>{Qt::Key_Return} << false;
        QTest::newRow("keypad Enter") << QList<int>{Qt::Key_Enter} << false;
        QTest::newRow("Escape") << QList<int>{Qt::Key_Escape} << false;
        QTest::newRow("close box") << QList<int>{} << false;
        QTest::newRow("Y") << QList<int>{Qt::Key_Y} << false;
        QTest::newRow("N") << QList<int>{Qt::Key_N} << true;
        QTest::newRow("Tab to No, Enter") << QList<int>{Qt::Key_Tab, Qt::Key_Return} << true;
        QTest::newRow("Tab to No, Space") << QList<int>{Qt::Key_Tab, Qt::Key_Space} << true;
    }

    void checkYourScoresAnsweredByKeyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(bool, posted);
        auto *button = child<QPushButton>("cmdAddGame");
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClicks(child<QLineEdit>("txtScoreLeft"), QStringLiteral("250"));
        QTest::keyClicks(child<QLineEdit>("txtScoreRight"), QStringLiteral("-100"));
        child<QComboBox>("cmbBagsLeft")->setCurrentIndex(3);
        child<QComboBox>("cmbBagsRight")->setCurrentIndex(1);

        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::Warning;
        QMessageBox::StandardButtons buttons;
        bool leftOpen = false;
        answerNextMessageBox([&](QMessageBox *box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            // The keys go where the window system sends them: to the box once it is the active window.
            if (!QTest::qWaitForWindowActive(box))
                qWarning("the question never became the active window");
            if (keys.isEmpty())
                box->close(); // as the window system's close box asks
            for (int key : keys)
                QTest::keyClick(box->windowHandle(), Qt::Key(key),
                                key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            // A box the keys did not answer is answered Yes here, so that the test fails instead of hanging.
            QTimer::singleShot(5000, box, [box, &leftOpen] {
                leftOpen = true;
                box->done(QMessageBox::Yes);
            });
        });
        QTest::mouseClick(button, Qt::LeftButton);

        QVERIFY(!leftOpen);
        QCOMPARE(title, QStringLiteral("Check your Scores!"));
        QCOMPARE(text, QStringLiteral("Please be sure these scores are correct.  There's no way to correct wrong "
                                      "scores or bags!  Do you need to change anything?"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
        if (posted) {
            QCOMPARE(button->text(), QStringLiteral("Enter Score"));
            QCOMPARE(child<QLabel>("lblGamesEntered")->text(), QStringLiteral("1 game entered."));
            QVERIFY(child<QLabel>("lblGamesEntered")->isVisible());
            QCOMPARE(textOf(child<QWidget>("txtScoreListLeft")), QStringLiteral("250\n"));
            QCOMPARE(child<QLineEdit>("txtTotalScoreRight")->text(), QStringLiteral("-100"));
            QVERIFY(!child<QLineEdit>("txtScoreLeft")->isVisible());
        } else {
            // Nothing changed: the entry is still open with what was typed and picked.
            QCOMPARE(button->text(), QStringLiteral("Post Score"));
            QVERIFY(!child<QLabel>("lblGamesEntered")->isVisible());
            QVERIFY(textOf(child<QWidget>("txtScoreListLeft")).isEmpty());
            QVERIFY(child<QLineEdit>("txtTotalScoreLeft")->text().isEmpty());
            QVERIFY(child<QLineEdit>("txtScoreLeft")->isVisible());
            QCOMPARE(child<QLineEdit>("txtScoreLeft")->text(), QStringLiteral("250"));
            QCOMPARE(child<QLineEdit>("txtScoreRight")->text(), QStringLiteral("-100"));
            QCOMPARE(child<QComboBox>("cmbBagsLeft")->currentText(), QStringLiteral("3"));
            QCOMPARE(child<QComboBox>("cmbBagsRight")->currentText(), QStringLiteral("1"));
        }
    }

private:
    // Enters and posts one game through the button, the question answered No.
    void postGame(const QString &scoreLeft, int bagsLeft, const QString &scoreRight, int bagsRight)
    {
        struct AnswerNo : MessagePrompter {
            void information(const QString &, const QString &text, Icon) override { qFatal("%s", qPrintable(text)); }
            bool askYesNo(const QString &, const QString &) override { return false; }
        };
        m_window->scoreSheet()->setPrompter(std::make_unique<AnswerNo>());
        auto *button = child<QPushButton>("cmdAddGame");
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClicks(child<QLineEdit>("txtScoreLeft"), scoreLeft);
        QTest::keyClicks(child<QLineEdit>("txtScoreRight"), scoreRight);
        child<QComboBox>("cmbBagsLeft")->setCurrentIndex(bagsLeft);
        child<QComboBox>("cmbBagsRight")->setCurrentIndex(bagsRight);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), QStringLiteral("Enter Score"));
    }

    template <typename T> T *child(const char *name) const { return ::child<T>(m_window, name); }

    // Where a control shows its focus: a box or a list inside its frame, where a box that takes typing shows its
    // caret (a frame that only changes its colour, as Fusion's does, is all but unseen); a button or a drop-down
    // list whole, with its focus frame.
    static QImage focusArea(QWidget *widget)
    {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
            return area->viewport()->grab().toImage();
        if (auto *box = qobject_cast<QLineEdit *>(widget)) {
            QStyleOptionFrame option;
            option.initFrom(box);
            option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
            // Where the text stands: Qt keeps it two pixels in from the frame's inside, one from its top and foot.
            const QRect text =
                box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).adjusted(2, 1, -2, -1);
            return box->grab(text).toImage();
        }
        return widget->grab().toImage();
    }

    static QString textOf(QWidget *widget)
    {
        if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
            return plain->toPlainText();
        if (auto *rich = qobject_cast<QTextEdit *>(widget))
            return rich->toPlainText();
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            return line->text();
        return QStringLiteral("?");
    }

    QPointer<MainWindow> m_window;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
