#include "EventCounter.h"
#include "ui/Announcer.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

namespace {} // namespace

class TestAnnouncer : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_window = new QWidget;
        m_window->resize(300, 200);
        m_announcer = new Announcer(m_window);
        m_combo = new QComboBox(m_window);
        m_combo->addItems(
            {QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        m_combo->setCurrentIndex(0);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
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
        QVERIFY(m_announcer->isHidden());
        m_announcer->say(QStringLiteral("Hello"));
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Hello"));
        QVERIFY(m_announcer->isVisible());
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
        m_announcer->sayPicks(m_combo, [this] { return QStringLiteral("picked ") + m_combo->currentText(); });
        QTest::keyClick(m_combo, Qt::Key_Down);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.last().at(0).toString(), QStringLiteral("picked one"));
        QTest::keyClick(m_combo, Qt::Key_Down);
        QCOMPARE(said.last().at(0).toString(), QStringLiteral("picked two"));
        m_combo->setCurrentIndex(0); // the program's change, no pick
        QCOMPARE(said.size(), 2);

        QAbstractItemView *list = m_combo->view();
        m_combo->showPopup();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(m_combo->currentText(), QStringLiteral("one"));
        QCOMPARE(said.size(), 2);

        m_combo->showPopup();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        QTest::keyClick(m_combo, Qt::Key_Down);
        QCOMPARE(said.size(), 3);
        QCOMPARE(said.last().at(0).toString(), QStringLiteral("picked two"));
    }

private:
    QWidget *m_window = nullptr;
    Announcer *m_announcer = nullptr;
    QComboBox *m_combo = nullptr;
};

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
