#include "ui/QuietHiddenWindows.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QAction>
#include <QLabel>
#include <QTest>

namespace {

// Stands for the platform's bridge: what reaches it.
QList<QObject *> delivered;

void record(QAccessibleEvent *event)
{
    delivered.append(event->object());
}

// The handler Qt hands accessibility events to now.
QAccessible::UpdateHandler currentHandler()
{
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    return handler;
}

enum class Source { Window, Label, HiddenLabel, Action };

} // namespace

Q_DECLARE_METATYPE(Source)

class TestQuietHiddenWindows : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        delivered.clear();
        m_before = QAccessible::installUpdateHandler(&record);
    }

    void cleanup() { QAccessible::installUpdateHandler(m_before); }

    void passesOnWhatAShownWindowSays_data()
    {
        QTest::addColumn<bool>("windowShown");
        QTest::addColumn<Source>("source");
        QTest::addColumn<bool>("passed");
        QTest::newRow("shown window") << true << Source::Window << true;
        QTest::newRow("label of a shown window") << true << Source::Label << true;
        QTest::newRow("hidden label of a shown window") << true << Source::HiddenLabel << true;
        QTest::newRow("hidden window") << false << Source::Window << false;
        QTest::newRow("label of a hidden window") << false << Source::Label << false;
        QTest::newRow("hidden label of a hidden window") << false << Source::HiddenLabel << false;
        QTest::newRow("no widget") << false << Source::Action << true;
    }

    void passesOnWhatAShownWindowSays()
    {
        QFETCH(bool, windowShown);
        QFETCH(Source, source);
        QFETCH(bool, passed);
        QWidget window;
        auto *label = new QLabel(QStringLiteral("Enter Score"), &window);
        auto *hiddenLabel = new QLabel(QStringLiteral("Click anywhere on here to begin!"), &window);
        hiddenLabel->hide();
        QAction action(QStringLiteral("Exit"));
        if (windowShown) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        QObject *object = nullptr;
        switch (source) {
        case Source::Window:
            object = &window;
            break;
        case Source::Label:
            object = label;
            break;
        case Source::HiddenLabel:
            object = hiddenLabel;
            break;
        case Source::Action:
            object = &action;
            break;
        }

        QuietHiddenWindows quiet;
        const QAccessible::UpdateHandler handler = currentHandler();
        QVERIFY(handler != &record);
        QAccessibleEvent event(object, QAccessible::NameChanged);
        handler(&event);
        QCOMPARE(delivered, passed ? QList<QObject *>{object} : QList<QObject *>{});
    }

    // Once it ends, events go where they went before, those of hidden windows too.
    void endsWithEverythingAsBefore()
    {
        QWidget hidden;
        {
            QuietHiddenWindows quiet;
            QAccessibleEvent event(&hidden, QAccessible::NameChanged);
            currentHandler()(&event);
        }
        QVERIFY(delivered.isEmpty());
        QVERIFY(currentHandler() == &record);
        QAccessibleEvent event(&hidden, QAccessible::NameChanged);
        currentHandler()(&event);
        QCOMPARE(delivered, QList<QObject *>{&hidden});
    }

private:
    QAccessible::UpdateHandler m_before = nullptr;
};

QTEST_MAIN(TestQuietHiddenWindows)
#include "tst_quiethiddenwindows.moc"
