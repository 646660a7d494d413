/*
 * Gives a button its own event filter, which turns a plain Enter or Return press into a click.
 */
#include "ui/Keys.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace Keys {

namespace {

class EnterPresses : public QObject {
public:
    explicit EnterPresses(QAbstractButton *button)
        : QObject(button)
        , m_button(button)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_button && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // The keypad's Enter carries KeypadModifier, so that bit is masked out; Ctrl+Enter or
            // Shift+Enter goes on unhandled.
            if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (!key->isAutoRepeat() && m_button->isEnabled())
                    m_button->click();
                // Auto-repeats are swallowed too, so a held key clicks once and its repeats go no
                // further.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton *m_button;
};

} // namespace

void pressOnEnter(QAbstractButton *button)
{
    button->installEventFilter(new EnterPresses(button));
}

} // namespace Keys
