#include "app/PhoneKeyboard.h"

#include <QApplication>
#include <QWidget>

#ifdef Q_OS_WASM
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointingDevice>
#include <emscripten.h>
#include <emscripten/bind.h>
#include <string>

namespace {

PhoneKeyboard *keyboard = nullptr;

// A box the phone's keyboard types into, and what it takes: "digits", "number" (with a sign) or "text".
const char *kindOf(const QWidget *widget)
{
    if (!widget || !widget->isEnabled() || !widget->isVisible())
        return nullptr;
    const Qt::InputMethodHints hints = widget->inputMethodHints();
    const char *kind = hints & Qt::ImhDigitsOnly ? "digits" : hints & Qt::ImhFormattedNumbersOnly ? "number" : "text";
    if (const auto *box = qobject_cast<const QLineEdit *>(widget))
        return box->isReadOnly() ? nullptr : kind;
    if (qobject_cast<const QComboBox *>(widget) && hints & Qt::ImhDigitsOnly)
        return kind;
    return nullptr;
}

// The box itself, or the pick-only list whose open list of entries has the focus now.
QWidget *boxOf(QWidget *widget)
{
    for (QWidget *at = widget; at; at = at->parentWidget()) {
        if (qobject_cast<QComboBox *>(at))
            return at;
    }
    return widget;
}

bool fromTouch(const QMouseEvent *event)
{
    const QPointingDevice *device = event->pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

void typedFromPage(std::string text, int start, int end)
{
    if (keyboard)
        keyboard->typed(QString::fromStdString(text), start, end);
}

// clang-format off
EM_JS(void, openKeyboard, (const char *kind, const char *text, int start, int end, int left, int top, int width,
                           int height), {
    if (window.bidtallyPage)
        window.bidtallyPage.keyboard.open(UTF8ToString(kind), UTF8ToString(text), start, end, left, top, width,
                                          height, (value, from, to) => Module.bidtallyTyped(value, from, to));
});
EM_JS(void, setKeyboardText, (const char *text, int start, int end), {
    if (window.bidtallyPage)
        window.bidtallyPage.keyboard.set(UTF8ToString(text), start, end);
});
EM_JS(void, closeKeyboard, (), {
    if (window.bidtallyPage)
        window.bidtallyPage.keyboard.close();
});
// clang-format on

} // namespace

EMSCRIPTEN_BINDINGS(bidtally_keyboard)
{
    emscripten::function("bidtallyTyped", &typedFromPage);
}
#endif

PhoneKeyboard::PhoneKeyboard(QObject *parent)
    : QObject(parent)
{
#ifdef Q_OS_WASM
    keyboard = this;
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &PhoneKeyboard::focusChanged);
#endif
}

PhoneKeyboard::~PhoneKeyboard()
{
#ifdef Q_OS_WASM
    if (keyboard == this)
        keyboard = nullptr;
#endif
}

bool PhoneKeyboard::eventFilter(QObject *watched, QEvent *event)
{
#ifdef Q_OS_WASM
    // A tap, once its press has moved the focus: the phone shows its keyboard only during a person's action.
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType() &&
        fromTouch(static_cast<QMouseEvent *>(event))) {
        QWidget *box = boxOf(QApplication::focusWidget());
        if (kindOf(box) && box == boxOf(static_cast<QWidget *>(watched)))
            open(box);
    }
#else
    Q_UNUSED(watched)
    Q_UNUSED(event)
#endif
    return QObject::eventFilter(watched, event);
}

void PhoneKeyboard::focusChanged(QWidget *old, QWidget *now)
{
#ifdef Q_OS_WASM
    Q_UNUSED(old)
    if (!m_box)
        return;
    QWidget *box = boxOf(now);
    if (box == m_box)
        return;
    // Tab, or Enter on a box, moved on while the keyboard is up: it types for the next box, or goes.
    if (kindOf(box))
        open(box);
    else if (now && now->window()->windowType() == Qt::Popup)
        return; // a list of entries opened over the box: still typed for
    else
        close();
#else
    Q_UNUSED(old)
    Q_UNUSED(now)
#endif
}

void PhoneKeyboard::open(QWidget *box)
{
#ifdef Q_OS_WASM
    m_box = box;
    QString text;
    int start = 0;
    int end = 0;
    if (const auto *line = qobject_cast<QLineEdit *>(box)) {
        text = line->text();
        start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        end = line->hasSelectedText() ? line->selectionEnd() : start;
    }
    const QRect place(box->mapToGlobal(QPoint(0, 0)), box->size());
    openKeyboard(kindOf(box), text.toUtf8().constData(), start, end, place.x(), place.y(), place.width(),
                 place.height());
#else
    Q_UNUSED(box)
#endif
}

void PhoneKeyboard::close()
{
#ifdef Q_OS_WASM
    m_box = nullptr;
    closeKeyboard();
#endif
}

void PhoneKeyboard::typed(const QString &text, int start, int end)
{
#ifdef Q_OS_WASM
    if (!m_box)
        return;
    if (auto *combo = qobject_cast<QComboBox *>(m_box.data())) {
        // A pick-only list: the last key typed picks its entry, as a key pressed on the list does.
        if (!text.isEmpty()) {
            combo->hidePopup();
            const QString key = text.right(1);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
            QCoreApplication::sendEvent(combo, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
            QCoreApplication::sendEvent(combo, &release);
        }
        setKeyboardText("", 0, 0);
        return;
    }
    auto *line = qobject_cast<QLineEdit *>(m_box.data());
    if (!line)
        return;
    // The part that changed, put in as typing does: what was there replaced by what is there now.
    const QString before = line->text();
    qsizetype same = 0;
    while (same < before.size() && same < text.size() && before.at(same) == text.at(same))
        ++same;
    qsizetype sameAtEnd = 0;
    while (sameAtEnd < before.size() - same && sameAtEnd < text.size() - same &&
           before.at(before.size() - 1 - sameAtEnd) == text.at(text.size() - 1 - sameAtEnd))
        ++sameAtEnd;
    if (before != text) {
        line->setCursorPosition(int(same));
        QInputMethodEvent input;
        input.setCommitString(text.mid(same, text.size() - same - sameAtEnd), 0, int(before.size() - same - sameAtEnd));
        QCoreApplication::sendEvent(line, &input);
    }
    if (line->text() != text) {
        // The box took less than was typed (its length, what it accepts): the keyboard types on from what it holds.
        const int at = line->cursorPosition();
        setKeyboardText(line->text().toUtf8().constData(), at, at);
        return;
    }
    if (start == end)
        line->setCursorPosition(end);
    else
        line->setSelection(start, end - start);
#else
    Q_UNUSED(text)
    Q_UNUSED(start)
    Q_UNUSED(end)
#endif
}
