#include "ui/Keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// One key event as the window system delivers it: a held key comes as repeated presses (and, on X11, releases)
// flagged as auto-repeated, then one last release.
struct Stroke {
    QEvent::Type type;
    bool autoRepeat;
};
using Strokes = QList<Stroke>;

const Strokes tap{{QEvent::KeyPress, false}, {QEvent::KeyRelease, false}};

// Pressed, then held long enough for the keyboard to repeat it three times.
Strokes held()
{
    Strokes strokes{{QEvent::KeyPress, false}};
    for (int i = 0; i < 3; ++i)
        strokes << Stroke{QEvent::KeyRelease, true} << Stroke{QEvent::KeyPress, true};
    strokes << Stroke{QEvent::KeyRelease, false};
    return strokes;
}

// Only the repeats and the release: the key went down elsewhere (it closed a message box, say) and the focus came
// back to the button while it was still held.
Strokes heldFromElsewhere()
{
    Strokes strokes = held();
    strokes.removeFirst();
    return strokes;
}

} // namespace

Q_DECLARE_METATYPE(Strokes)

class TestKeys : public QObject {
    Q_OBJECT

private slots:
    void enterPressesTheButtonOncePerKeystroke_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Strokes>("strokes");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("presses");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("Return") << int(Qt::Key_Return) << none << tap << true << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << tap << true
                                      << 1;
        QTest::newRow("Return held") << int(Qt::Key_Return) << none << held() << true << 1;
        QTest::newRow("keypad Enter held")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << held() << true << 1;
        QTest::newRow("Return held from elsewhere") << int(Qt::Key_Return) << none << heldFromElsewhere() << true << 0;
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << tap << true
                                      << 0;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << tap << true
                                     << 0;
        QTest::newRow("Return on a disabled button") << int(Qt::Key_Return) << none << tap << false << 0;
    }

    void enterPressesTheButtonOncePerKeystroke()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Strokes, strokes);
        QFETCH(bool, enabled);
        QFETCH(int, presses);

        QWidget window;
        auto *button = new QPushButton(QStringLiteral("Enter Score"), &window);
        auto *other = new QPushButton(QStringLiteral("Other"), &window);
        other->move(0, 40);
        Keys::pressOnEnter(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        button->setEnabled(enabled);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QSignalSpy otherClicked(other, &QAbstractButton::clicked);

        const QString text = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r") : QString();
        for (const Stroke &stroke : strokes) {
            QKeyEvent event(stroke.type, key, modifiers, text, stroke.autoRepeat);
            QApplication::sendEvent(button, &event);
        }
        QCOMPARE(clicked.size(), presses);
        QCOMPARE(otherClicked.size(), 0);
    }

    // Space still does what it does on any button: the guard is for Enter alone.
    void spaceStillPressesTheButton()
    {
        QWidget window;
        auto *button = new QPushButton(QStringLiteral("Enter Score"), &window);
        Keys::pressOnEnter(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(clicked.size(), 1);
    }
};

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
