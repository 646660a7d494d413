/*
 * Opens the Vorn information dialog and checks that its address label copies the address by mouse,
 * keyboard and accessible press action, and that other clicks and keys copy nothing. Three things
 * show the outcome: the system clipboard, the hint's text and colour, and the text sent through
 * the dialog's Announcer. Each test starts with a known text on the clipboard and a dialog of its
 * own, acts on it, then compares these. Where the test needs to count or refuse copies, it hands
 * the dialog a Clipboard subclass before sending any input.
 */
#include "ModalDriver.h"
#include "TextFit.h"

#include "BuildInfo.h"
#include "app/Application.h"
#include "shell/VornInfoDialog.h"
#include "ui/Announcer.h"
#include "ui/Clipboard.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Put on the clipboard before each test, so that finding it there afterwards shows that nothing
// was copied.
const QString sentinel = QStringLiteral("clipboard before the test");
const QString firstHint = QStringLiteral("Click the website above to copy it to the clipboard.");
const QString pasteHint = QStringLiteral("Now paste it into the browser address area and hit [Enter].");
// The hint is dark red while it invites a click and dark purple once the copy is made.
const QColor darkRed(64, 0, 0);
const QColor darkPurple(64, 0, 64);

// The expected address comes from the build's own constant, so a changed address needs no change
// in the tests.
QString address()
{
    return QString::fromUtf8(BuildInfo::vornInfoAddress);
}

// WindowText is the palette role a QLabel draws its text in.
QColor textColour(const QWidget *widget)
{
    return widget->palette().color(QPalette::WindowText);
}

} // namespace

// Qt Test calls init before and cleanup after each data row, not just each function, so no row
// sees the dialog or hint another row left.
class TestVornInfoDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Application::setUp();
        // An empty address would let some checks pass for nothing: contains(address()) is true of
        // every string when the address is empty.
        QVERIFY(!address().isEmpty());
    }

    void init()
    {
        // The clipboard is shared with the whole desktop and outlives the dialog, so it has to be
        // set again for each test.
        QGuiApplication::clipboard()->setText(sentinel);
        m_dialog = std::make_unique<VornInfoDialog>();
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        // The labels are found by object name and belong to the dialog; both pointers are good
        // only as long as this dialog lives.
        m_address = child("Label2");
        m_hint = child("Label8");
        // A failure here makes Qt Test skip the test function, so the tests can use both pointers
        // unchecked.
        QVERIFY(m_address && m_hint);
    }

    // The labels go with the dialog, which leaves m_address and m_hint dangling until the next
    // init sets them.
    void cleanup() { m_dialog.reset(); }

    void opensWithTheAddressAndTheFirstHint()
    {
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Vorn Duruvi Additional Info"));
        // A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and this is 414 by 213 pixels.
        QCOMPARE(m_dialog->size(), Twips::size(6210, 3195));
        // Equal minimum and maximum sizes keep the user from resizing the window.
        QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
        QVERIFY(!(m_dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(m_dialog->windowFlags() & Qt::WindowCloseButtonHint);
        // Its own top-level window (a task-bar button of its own), not a dialog transient for the main window.
        QCOMPARE(m_dialog->windowType(), Qt::Window);

        QCOMPARE(m_address->text(), address());
        // As plain text the address is shown letter by letter and never taken for markup; together
        // with the next check, a click cannot open a browser.
        QCOMPARE(m_address->textFormat(), Qt::PlainText);
        QVERIFY(!m_address->openExternalLinks());
        QCOMPARE(m_address->pos(), Twips::point(345, 600));
        QCOMPARE(textColour(m_address), QColor(0, 0, 255));
        QVERIFY(!m_address->font().underline());
        QCOMPARE(m_address->font().pointSizeF(), 9.75);
        QCOMPARE(m_hint->text(), firstHint);
        QCOMPARE(textColour(m_hint), darkRed);
        QCOMPARE(m_hint->geometry(), Twips::rect(3960, 915, 2175, 450));
        QCOMPARE(child("Label1")->text(), QStringLiteral("Check out this site for Vorn Duruvi information"));
        QCOMPARE(textColour(child("Label1")), darkRed);
        QVERIFY(child("Label1")->font().bold());
        QCOMPARE(child("Label1")->font().pointSizeF(), 12.0);

        auto *picture = child("Picture1");
        QCOMPARE(picture->geometry(), Twips::rect(4200, 1440, 1935, 1695));
        QVERIFY(!picture->pixmap().isNull());
        QCOMPARE(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);

        // The address is the keyboard's way in: it has the focus and says what it does.
        QCOMPARE(m_address->focusPolicy(), Qt::StrongFocus);
        // The window system activates a window some time after it is shown, so the focus is waited
        // for. The cast gives both sides of the comparison the same type.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_address));
        QVERIFY(m_address->accessibleName().contains(QStringLiteral("copy"), Qt::CaseInsensitive));
        QVERIFY(!m_address->accessibleDescription().isEmpty());
    }

    void clickCopiesTheAddress()
    {
        QTest::mouseClick(m_address, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), address());
        // The clipboard must offer plain text alone; an HTML or URL form could make another
        // program paste something other than the bare address.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasText());
        QVERIFY(!data->hasHtml());
        QVERIFY(!data->hasUrls());
        QCOMPARE(m_hint->text(), pasteHint);
        QCOMPARE(textColour(m_hint), darkPurple);
        QCOMPARE(m_address->text(), address());
        QVERIFY(m_dialog->isVisible());

        // A second click copies the same text again; the hint stays as it is.
        QGuiApplication::clipboard()->setText(sentinel);
        // With the sentinel back on the clipboard this copy can be seen; otherwise the address
        // from the first click would still be there and the check would prove nothing.
        QTest::mouseClick(m_address, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), address());
        QCOMPARE(m_hint->text(), pasteHint);
        QCOMPARE(textColour(m_hint), darkPurple);

        // The next opening starts with the first hint in dark red again.
        m_dialog = std::make_unique<VornInfoDialog>();
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        // The labels are looked up afresh because m_address and m_hint belonged to the dialog that
        // was just replaced.
        QCOMPARE(child("Label8")->text(), firstHint);
        QCOMPARE(textColour(child("Label8")), darkRed);
    }

    void pressOnAddressReleasedElsewhereCopiesNothing()
    {
        // The point is in the label's own coordinates, 20 pixels beyond its last pixel each way:
        // for a label of 100 by 20 it is (119, 39). The release still goes to the label, as it
        // does when a pressed widget holds the mouse.
        const QPoint outside = m_address->rect().bottomRight() + QPoint(20, 20);
        QTest::mousePress(m_address, Qt::LeftButton, {}, m_address->rect().center());
        QTest::mouseRelease(m_address, Qt::LeftButton, {}, outside);
        QCOMPARE(QGuiApplication::clipboard()->text(), sentinel);
        QCOMPARE(m_hint->text(), firstHint);
    }

    void clicksElsewhereCopyNothing_data()
    {
        QTest::addColumn<QString>("target");
        for (const char *name : {"Label1", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Picture1"})
            QTest::newRow(name) << QString::fromLatin1(name);
        // The empty target stands for the dialog's bare surface, which has no object name to look
        // up.
        QTest::newRow("background") << QString();
    }

    void clicksElsewhereCopyNothing()
    {
        QFETCH(QString, target);
        if (target.isEmpty()) {
            // Three pixels in from the top right corner: (411, 3) in a dialog 414 pixels wide. The
            // next check fails if a later layout puts a widget there, since the click would then
            // no longer stand for one on the background.
            const QPoint empty(m_dialog->width() - 3, 3);
            QCOMPARE(m_dialog->childAt(empty), nullptr);
            QTest::mouseClick(m_dialog.get(), Qt::LeftButton, {}, empty);
            // A double click arrives as an event of its own kind, so it is tried as well as the
            // single one.
            QTest::mouseDClick(m_dialog.get(), Qt::LeftButton, {}, empty);
        } else {
            QWidget *widget = m_dialog->findChild<QWidget *>(target);
            QVERIFY(widget);
            QTest::mouseClick(widget, Qt::LeftButton);
            QTest::mouseDClick(widget, Qt::LeftButton);
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), sentinel);
        QCOMPARE(m_hint->text(), firstHint);
        QCOMPARE(textColour(m_hint), darkRed);
        QVERIFY(m_dialog->isVisible());
    }

    // While the address has the focus it shows a focus frame; without the focus it does not.
    void addressShowsItsFocus()
    {
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_address));
        const QImage focused = m_address->grab().toImage();
        m_address->clearFocus();
        QVERIFY(!m_address->hasFocus());
        const QImage unfocused = m_address->grab().toImage();
        // Images of different sizes are unequal anyway, so the sizes are compared first; the
        // difference found next must then lie in the pixels.
        QCOMPARE(focused.size(), unfocused.size());
        QVERIFY(focused != unfocused);
        // The frame runs along the edge; the text's middle row looks the same either way.
        const int middle = focused.height() / 2;
        // Column 0 of the middle row lies on the label's left edge, away from the corners.
        QVERIFY(focused.pixelColor(0, middle) != unfocused.pixelColor(0, middle));
    }

    void keyboardCopiesTheAddress_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // Qt marks keys of the numeric keypad with a modifier, so the handler must not insist on a
        // key without modifiers.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void keyboardCopiesTheAddress()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_address));
        // The spy is set up before the key is sent, because it records only signals emitted after
        // its creation.
        QSignalSpy said(m_dialog->findChild<Announcer *>(), &Announcer::said);
        // The key goes to whichever widget has the focus, as a real one would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QGuiApplication::clipboard()->text(), address());
        QCOMPARE(m_hint->text(), pasteHint);
        QCOMPARE(textColour(m_hint), darkPurple);
        QVERIFY(m_dialog->isVisible());
        // The hint changes away from the focus, which stays on the address: it is said.
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.last().at(0).toString(), pasteHint);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_address));
    }

    // A key held down on the address copies it once: the repeats that follow while it is held copy nothing more
    // and do not say the hint again and again.
    void heldKeyCopiesOnce_data() { keyboardCopiesTheAddress_data(); }

    void heldKeyCopiesOnce()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // Counts the copies and passes each on to the real clipboard, so the dialog sees the usual
        // result and carries on as it does in use.
        struct Counting : Clipboard {
            explicit Counting(int *count)
                : m_count(count)
            {}
            bool putText(const QString &text) override
            {
                ++*m_count;
                return Clipboard::putText(text);
            }
            // Points to a counter in the test, since the dialog takes ownership of this object;
            // the counter must last as long as copies can be made.
            int *m_count;
        };
        int copies = 0;
        m_dialog->setClipboard(std::make_unique<Counting>(&copies));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_address));
        QSignalSpy said(m_dialog->findChild<Announcer *>(), &Announcer::said);
        // Builds the key events by hand, because the last argument, which marks an event as an
        // automatic repeat, has to be set for each one.
        const auto send = [&](QEvent::Type type, bool repeat) {
            QKeyEvent event(type, key, Qt::KeyboardModifiers(modifiers), QString(), repeat);
            QApplication::sendEvent(m_address, &event);
        };
        send(QEvent::KeyPress, false);
        QCOMPARE(copies, 1);
        QCOMPARE(said.size(), 1);
        // While a key is held the system repeats it, each repeat a release and a press marked as repeats.
        for (int repeat = 0; repeat < 5; ++repeat) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        // The release that is not marked as a repeat is the one that ends the hold. Five repeats
        // have gone by and both counts are still 1.
        send(QEvent::KeyRelease, false);
        QCOMPARE(copies, 1);
        QCOMPARE(said.size(), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), address());
        QCOMPARE(m_hint->text(), pasteHint);
        QVERIFY(m_dialog->isVisible());
        // Pressed again, it copies again.
        send(QEvent::KeyPress, false);
        QCOMPARE(copies, 2);
        QCOMPARE(said.size(), 2);
    }

    // Enter and Escape do not close the dialog: it has no default and no cancel button. Only Enter on the
    // address copies; Escape there does nothing.
    // To assistive technology the address is a button: its press action copies it as a click does.
    void assistiveTechnologyPressesTheAddress()
    {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_address);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Button);
        // The name must hold the address itself, so that a screen reader's user hears what will be
        // copied.
        QVERIFY(accessible->text(QAccessible::Name).contains(address()));
        QAccessibleActionInterface *actions = accessible->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Calls the action directly, with no mouse or key event, so the copy has to be reachable
        // without either.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(QGuiApplication::clipboard()->text(), address());
        QCOMPARE(m_hint->text(), QStringLiteral("Now paste it into the browser address area and hit [Enter]."));
    }

    // A clipboard that refuses the address: the hint keeps inviting a click instead of claiming a copy.
    void refusedCopyIsNotClaimed()
    {
        // Reports failure and leaves the system clipboard alone, so the sentinel must still be
        // there at the end.
        struct Refusing : Clipboard {
            bool putText(const QString &) override { return false; }
        };
        m_dialog->setClipboard(std::make_unique<Refusing>());
        QSignalSpy said(m_dialog->findChild<Announcer *>(), &Announcer::said);
        QTest::mouseClick(m_address, Qt::LeftButton);
        QCOMPARE(said.size(), 0);
        QCOMPARE(m_hint->text(), QStringLiteral("Click the website above to copy it to the clipboard."));
        QCOMPARE(QGuiApplication::clipboard()->text(), sentinel);
    }

    // Return and Enter on the address have no row here, because there they copy.
    void enterAndEscapeLeaveItOpen_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("onAddress");
        QTest::newRow("Escape on the address") << int(Qt::Key_Escape) << true;
        QTest::newRow("Escape, nothing focused") << int(Qt::Key_Escape) << false;
        QTest::newRow("Return, nothing focused") << int(Qt::Key_Return) << false;
        QTest::newRow("Enter, nothing focused") << int(Qt::Key_Enter) << false;
    }

    void enterAndEscapeLeaveItOpen()
    {
        QFETCH(int, key);
        QFETCH(bool, onAddress);
        // The focus is awaited even in the rows that give it up; if it arrived after clearFocus,
        // the key would be tried in the wrong state.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_address));
        if (!onAddress) {
            m_address->clearFocus();
            QCOMPARE(QApplication::focusWidget(), nullptr);
        }
        // When no widget has the focus, Qt sends keys to the window itself, so the dialog is the
        // receiver.
        QWidget *receiver = onAddress ? static_cast<QWidget *>(m_address) : m_dialog.get();
        QTest::keyClick(receiver, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), sentinel);
        QCOMPARE(m_hint->text(), firstHint);
    }

    // Opened modally, the dialog stays up through Enter and Escape and closes through its title bar.
    void modalOpeningClosesOnlyThroughTheCloseBox()
    {
        // Leaves the local dialog below as the only one. From here on m_address and m_hint must
        // not be used.
        m_dialog.reset();
        bool openAfterKeys = false;
        ModalDriver driver;
        // The step runs while exec has control. It only notes what it saw: a failing QVERIFY in
        // here would return from the lambda alone and skip the close, leaving the dialog open.
        driver.then(QStringLiteral("frmVornInfo"), [&openAfterKeys](QWidget *info) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTest::keyClick(info, Qt::Key_Return);
            QTest::keyClick(info, Qt::Key_Escape);
            openAfterKeys = info->isVisible();
            info->close();
        });
        VornInfoDialog dialog;
        // The driver has to be started first, because exec does not return until the dialog is
        // closed.
        driver.start();
        dialog.exec();
        // Without these two checks, a dialog that closed before its step ran could go unnoticed.
        QVERIFY(driver.allStepsRan());
        QVERIFY(!driver.timedOut());
        QVERIFY(openAfterKeys);
        QVERIFY(!dialog.isVisible());
    }

    // Both hints are tried because they differ in length and share one label of fixed place and
    // size.
    void textsFit_data()
    {
        QTest::addColumn<bool>("afterCopy");
        QTest::newRow("first hint") << false;
        QTest::newRow("paste hint") << true;
    }

    void textsFit()
    {
        QFETCH(bool, afterCopy);
        if (afterCopy)
            QTest::mouseClick(m_address, Qt::LeftButton);
        QCOMPARE(m_hint->text(), afterCopy ? pasteHint : firstHint);
        // Gets one entry for each text that does not fit; the failure message lists them a line
        // each.
        const QStringList problems = TextFit::clippedTexts(m_dialog.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        for (auto *label : m_dialog->findChildren<QLabel *>())
            QVERIFY2(label->textFormat() == Qt::PlainText || label->text().isEmpty(), qPrintable(label->objectName()));
    }

private:
    // Gives null if no label has the name. It searches the current m_dialog on every call, so it
    // also works after a test has replaced the dialog.
    QLabel *child(const char *name) const { return m_dialog->findChild<QLabel *>(QString::fromLatin1(name)); }

    // Owns the dialog, and through it the two labels below.
    std::unique_ptr<VornInfoDialog> m_dialog;
    QLabel *m_address = nullptr;
    QLabel *m_hint = nullptr;
};

// Supplies a main that creates the QApplication before the tests run. The moc output is included
// after it because a Q_OBJECT class defined in a .cpp file needs its meta-object code in the same
// unit.
QTEST_MAIN(TestVornInfoDialog)
#include "tst_vorninfodialog.moc"
