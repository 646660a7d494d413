// The test's own bridge is a plugin built into the test program.
#ifndef QT_STATICPLUGIN
#define QT_STATICPLUGIN
#endif

#include "ui/QuietHiddenWindows.h"

#include <QAccessible>
#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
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

// What Qt does with an event while a screen reader is on: the handler installed takes it, or, where none is, the
// platform's accessibility does, which hands it on to the bridges. (Without one, Qt hands every event to the
// platform at once.)
void sayAsWithAScreenReader(QAccessibleEvent *event)
{
    if (const QAccessible::UpdateHandler handler = currentHandler())
        handler(event);
    else
        QAccessible::updateAccessibility(event);
}

enum class Source { Window, Label, HiddenLabel, Action };

// What reaches an accessibility bridge by Qt's own way, the one Qt takes where no handler is installed: to the
// platform's accessibility, which hands every event on to the bridges that plugins bring.
QList<QObject *> bridged;

class RecordingBridge : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface *) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent *event) override { bridged.append(event->object()); }
};

} // namespace

class RecordingBridgePlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "recording-bridge.json")
public:
    QAccessibleBridge *create(const QString &) override { return new RecordingBridge; }
};

Q_IMPORT_PLUGIN(RecordingBridgePlugin)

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

    // As under a real screen reader, no handler came before: the events of a shown window take Qt's own way on
    // to the platform's bridges, again and again for as long as the quieting lasts, and those of a hidden one
    // never do; once it ends, every event takes that way again.
    void withNoHandlerBeforeItEventsGoOnByQtsOwnWay()
    {
        QAccessible::installUpdateHandler(nullptr);
        QWidget shown;
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        QWidget hidden;
        bridged.clear();
        {
            QuietHiddenWindows quiet;
            for (int round = 0; round < 3; ++round) {
                QAccessibleEvent fromShown(&shown, QAccessible::NameChanged);
                sayAsWithAScreenReader(&fromShown);
                QAccessibleEvent fromHidden(&hidden, QAccessible::NameChanged);
                sayAsWithAScreenReader(&fromHidden);
            }
            QCOMPARE(bridged, (QList<QObject *>{&shown, &shown, &shown}));
        }
        QAccessibleEvent fromHidden(&hidden, QAccessible::NameChanged);
        sayAsWithAScreenReader(&fromHidden);
        QCOMPARE(bridged, (QList<QObject *>{&shown, &shown, &shown, &hidden}));
    }

private:
    QAccessible::UpdateHandler m_before = nullptr;
};

QTEST_MAIN(TestQuietHiddenWindows)
#include "tst_quiethiddenwindows.moc"
