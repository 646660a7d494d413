/*
 * Checks that an Announcer passes short texts to assistive technology without taking room, focus
 * or mouse, and that it says the picks made in a combo box only while the box's list is closed.
 * Each test gets a fresh window holding one Announcer and one focused box of four items. The pick
 * tests connect the two with sayPicks, send keys or wheel turns, and count the said signals. The
 * counts run on through a test, so an unwanted announcement shows up as a number too high.
 */
#include "EventCounter.h"
#include "ui/Announcer.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {} // namespace

class TestAnnouncer : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The window is the parent of the announcer and the box, so deleting it in cleanup deletes
        // all three.
        m_window = new QWidget;
        m_window->resize(300, 200);
        m_announcer = new Announcer(m_window);
        m_combo = new QComboBox(m_window);
        m_combo->addItems(
            {QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        // Starting at "zero" makes the first Down key pick "one".
        m_combo->setCurrentIndex(0);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The focus starts on the box, so a test can tell whether the announcer took it.
        m_combo->setFocus();
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    // A notification that shows nothing and takes nothing: no room, no focus, no mouse.
    void isAnEmptyNotification()
    {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_announcer);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Notification);
        // It stays hidden until the first text; showing it is part of saying something.
        QVERIFY(m_announcer->isHidden());
        m_announcer->say(QStringLiteral("Hello"));
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Hello"));
        QVERIFY(m_announcer->isVisible());
        // Visible and yet of empty size: it counts as shown but covers nothing in the window.
        QVERIFY(m_announcer->size().isEmpty());
        QCOMPARE(m_announcer->focusPolicy(), Qt::NoFocus);
        QVERIFY(m_announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(m_combo->hasFocus());
    }

    // Each text shows anew, the same one again too.
    void eachTextShowsAnew()
    {
        EventCounter counter(QEvent::Show, m_announcer);
        QSignalSpy said(m_announcer, &Announcer::said);
        for (const char *text : {"one", "two", "two"})
            m_announcer->say(QString::fromLatin1(text));
        // A widget that is already visible gets no further Show event, so three events for three
        // texts mean it was hidden in between, for the repeated "two" as well.
        QCOMPARE(counter.count, 3);
        QCOMPARE(said.size(), 3);
        QCOMPARE(said.last().at(0).toString(), QStringLiteral("two"));
        QCOMPARE(m_announcer->text(), QStringLiteral("two"));
    }

    // A pick with the list closed is said; a pick in the open list is not, and a list closed without a pick
    // does not keep the next key's pick from being said.
    void picksWithTheListClosedAreSaid()
    {
        QSignalSpy said(m_announcer, &Announcer::said);
        // The function is called after the pick, since it reads the box's current text and must
        // find the new one.
        m_announcer->sayPicks(m_combo, [this] { return QStringLiteral("picked ") + m_combo->currentText(); });
        QTest::keyClick(m_combo, Qt::Key_Down);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.last().at(0).toString(), QStringLiteral("picked one"));
        QTest::keyClick(m_combo, Qt::Key_Down);
        QCOMPARE(said.last().at(0).toString(), QStringLiteral("picked two"));
        // Setting the index from code changes the box as a pick does, but without the user, so the
        // count must stay at 2.
        m_combo->setCurrentIndex(0); // the program's change, no pick
        QCOMPARE(said.size(), 2);

        QAbstractItemView *list = m_combo->view();
        m_combo->showPopup();
        QTRY_VERIFY(list->isVisible());
        // The list opens on "zero"; Down moves to "one" and Return picks it. The box changes, yet
        // nothing is added to the count.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(m_combo->currentText(), QStringLiteral("one"));
        QCOMPARE(said.size(), 2);

        m_combo->showPopup();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        // The key moves the box from "one" to "two". A leftover note that the list had been open
        // would swallow this announcement.
        QTest::keyClick(m_combo, Qt::Key_Down);
        QCOMPARE(said.size(), 3);
        QCOMPARE(said.last().at(0).toString(), QStringLiteral("picked two"));
    }

    // After the list closed without a pick, a turn of the wheel over the closed box picks and is said, either way
    // round, however the list was closed.
    void wheelPickAfterAListClosedWithoutAPickIsSaid_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<int>("turn");
        QTest::addColumn<QString>("picked");
        // The turn is in eighths of a degree, and 120 is one notch of a common wheel. From "two",
        // a negative turn goes on to "three" and a positive one back to "one".
        QTest::newRow("Escape, wheel down") << "escape" << -120 << "picked three";
        QTest::newRow("Escape, wheel up") << "escape" << 120 << "picked one";
        QTest::newRow("click outside the list, wheel down") << "click" << -120 << "picked three";
        QTest::newRow("click outside the list, wheel up") << "click" << 120 << "picked one";
    }

    void wheelPickAfterAListClosedWithoutAPickIsSaid()
    {
        QFETCH(QString, closing);
        QFETCH(int, turn);
        QFETCH(QString, picked);
        QSignalSpy said(m_announcer, &Announcer::said);
        m_announcer->sayPicks(m_combo, [this] { return QStringLiteral("picked ") + m_combo->currentText(); });
        // Index 2 has a neighbour on both sides, so a turn either way can make a pick.
        m_combo->setCurrentIndex(2); // the program's change, no pick

        QAbstractItemView *list = m_combo->view();
        m_combo->showPopup();
        QTRY_VERIFY(list->isVisible());
        if (closing == QLatin1String("escape")) {
            QTest::keyClick(list, Qt::Key_Escape);
        } else {
            QWidget *popup = list->window();
            // The point lies 20 pixels beyond the popup's size each way: (220, 100) for one of 200
            // by 80. An open popup receives the mouse even outside its own area and closes on such
            // a click.
            QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(popup->width() + 20, popup->height() + 20));
        }
        QTRY_VERIFY(!list->isVisible());
        // Closing must leave the choice alone and say nothing, so that the single announcement
        // counted below can only come from the wheel.
        QCOMPARE(m_combo->currentIndex(), 2);
        QCOMPARE(said.size(), 0);

        const QPointF at = QRectF(m_combo->rect()).center();
        // The pixel delta is left empty and only the angle is given, as from a plain notched
        // wheel.
        QWheelEvent wheel(at, m_combo->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_combo, &wheel);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.last().at(0).toString(), picked);
        // The box itself must have moved to the item that was said, so the words and the choice
        // agree.
        QCOMPARE(QStringLiteral("picked ") + m_combo->currentText(), picked);
    }

private:
    // Owned by the fixture and deleted in cleanup; the two pointers below are its children and
    // dangle from then until the next init.
    QWidget *m_window = nullptr;
    Announcer *m_announcer = nullptr;
    QComboBox *m_combo = nullptr;
};

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
