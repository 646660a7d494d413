/*
 * Checks that scroll bars joined by a ScrollTogether hold the same value whichever view moves and
 * however it is moved. Before each test, init builds a fresh window with four equal read-only
 * views and adds the first three to the group; cleanup takes it all down again. The tests scroll
 * one view through its bar, the wheel, keys or the text cursor, or send the whole group to the
 * end, then compare bar values. The fourth view is the control: its bar has to stay at 0.
 */
#include "ui/ScrollTogether.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// Three views of fifty lines that scroll together, and a fourth beside them that does not.
class TestScrollTogether : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_window = new QWidget;
        m_window->resize(400, 120);
        m_together = new ScrollTogether(m_window);
        QStringList lines;
        for (int line = 1; line <= 50; ++line)
            lines << QString::number(line);
        // The position in m_views carries meaning for the tests: 0 to 2 are in the group, 3 is
        // outside it.
        for (int i = 0; i < 4; ++i) {
            auto *view = new QPlainTextEdit(m_window);
            view->setGeometry(i * 100, 0, 90, 100);
            view->setReadOnly(true);
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            view->setPlainText(lines.join(u'\n'));
            m_views << view;
            if (i < 3)
                m_together->add(view);
        }
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        for (QPlainTextEdit *view : m_views) {
            // The tests set bars to 5 and 7. A range beyond 10 keeps setValue from clamping those
            // numbers, which would blur the comparison.
            QVERIFY(view->verticalScrollBar()->maximum() > 10);
            QCOMPARE(view->verticalScrollBar()->value(), 0);
        }
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
        // The views are children of the window and died with it. Since init appends, stale
        // pointers left here would still sit at indexes 0 to 3 in the next test.
        m_views.clear();
    }

    // However one view scrolls, the other two follow it to the same place; the view outside stays at the top.
    void everyWayOfScrollingIsFollowed_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("how");
        for (int view = 0; view < 3; ++view) {
            // Three views times six ways give 18 rows, named like "view 0, wheel".
            for (const char *how : {"bar value", "bar step", "wheel", "page down", "arrow down", "cursor moved"})
                QTest::addRow("view %d, %s", view, how) << view << QString::fromLatin1(how);
        }
    }

    void everyWayOfScrollingIsFollowed()
    {
        QFETCH(int, view);
        QFETCH(QString, how);
        QPlainTextEdit *source = m_views.at(view);
        QScrollBar *bar = source->verticalScrollBar();
        if (how == QLatin1String("bar value")) {
            bar->setValue(7);
        } else if (how == QLatin1String("bar step")) {
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        } else if (how == QLatin1String("wheel")) {
            // The wheel event goes to the viewport, where a scroll area receives its mouse input;
            // -120 is one notch downwards.
            const QPoint at = source->viewport()->rect().center();
            QWheelEvent wheel(at, source->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(source->viewport(), &wheel);
        } else if (how == QLatin1String("cursor moved")) {
            source->moveCursor(QTextCursor::End);
            source->ensureCursorVisible();
        } else {
            source->setFocus();
            const bool page = how == QLatin1String("page down");
            // Down arrows until the view scrolls along (read-only, it scrolls by lines).
            for (int press = 0; press < (page ? 1 : 20); ++press)
                QTest::keyClick(source, page ? Qt::Key_PageDown : Qt::Key_Down);
        }

        const int value = bar->value();
        // Without this check, a view that never moved would pass, with all bars equal at 0.
        QVERIFY2(value > 0, "the view did not scroll");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(m_views.at(i)->verticalScrollBar()->value(), value);
        QCOMPARE(m_views.at(3)->verticalScrollBar()->value(), 0);
    }

    // Page Up after the end brings all of them back together.
    void pageUpFromTheEnd()
    {
        m_together->scrollToEnd();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(m_views.at(i)->verticalScrollBar()->value(), m_views.at(i)->verticalScrollBar()->maximum());
        QCOMPARE(m_views.at(3)->verticalScrollBar()->value(), 0);
        QPlainTextEdit *middle = m_views.at(1);
        middle->setFocus();
        middle->moveCursor(QTextCursor::End);
        QTest::keyClick(middle, Qt::Key_PageUp);
        const int value = middle->verticalScrollBar()->value();
        // All three bars were already equal at their maximum, so only a lower value proves that
        // Page Up moved anything.
        QVERIFY(value < middle->verticalScrollBar()->maximum());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(m_views.at(i)->verticalScrollBar()->value(), value);
    }

    // A view that goes away leaves the group; the others go on together.
    void aViewThatGoesAwayLeaves()
    {
        // takeAt shifts the rest down: the remaining grouped views are now 0 and 1, the outside
        // one 2. Deleting a view also removes it from its parent, so cleanup does not delete it
        // twice.
        delete m_views.takeAt(0);
        m_views.at(1)->verticalScrollBar()->setValue(5);
        QCOMPARE(m_views.at(0)->verticalScrollBar()->value(), 5);
        m_together->scrollToEnd();
        QCOMPARE(m_views.at(0)->verticalScrollBar()->value(), m_views.at(0)->verticalScrollBar()->maximum());
        QCOMPARE(m_views.at(2)->verticalScrollBar()->value(), 0); // the view outside
    }

private:
    QWidget *m_window = nullptr;
    ScrollTogether *m_together = nullptr;
    QList<QPlainTextEdit *> m_views;
};

QTEST_MAIN(TestScrollTogether)
#include "tst_scrolltogether.moc"
