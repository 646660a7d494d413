#include "ui/MessagePrompter.h"

#include <QMessageBox>

#ifdef Q_OS_WASM
#include "ui/Clipboard.h"

#include <QAbstractButton>
#include <QShortcut>

namespace {

// Ctrl+C copies a box's title, text and buttons, as message boxes do on Windows (Qt does it there only), so that
// a player can pass on what the page said.
void copyOnRequest(QMessageBox &box)
{
    auto *copy = new QShortcut(QKeySequence::Copy, &box);
    QObject::connect(copy, &QShortcut::activated, &box, [&box] {
        const QString rule = QStringLiteral("---------------------------\n");
        QString text = rule + box.windowTitle() + u'\n' + rule + box.text() + u'\n' + rule;
        for (const QAbstractButton *button : box.buttons())
            text += button->text() + QStringLiteral("   ");
        Clipboard().putText(text + u'\n' + rule);
    });
}

} // namespace
#endif

MessageBoxPrompter::MessageBoxPrompter(QWidget *owner)
    : m_owner(owner)
{}

QWidget *MessageBoxPrompter::ownerWindow() const
{
    return m_owner ? m_owner->window() : nullptr;
}

void MessageBoxPrompter::information(const QString &title, const QString &text, Icon icon)
{
    QMessageBox box(icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, title, text,
                    QMessageBox::Ok, ownerWindow());
    box.setTextFormat(Qt::PlainText);
#ifdef Q_OS_WASM
    copyOnRequest(box);
#endif
    box.exec();
}

bool MessageBoxPrompter::askYesNo(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, ownerWindow());
    box.setTextFormat(Qt::PlainText);
    // Yes keeps the entry open for another look: it is the default (Enter), and backing out of the question
    // with Escape or the close box means the same. Only a deliberate No posts a game that cannot be undone.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Yes);
#ifdef Q_OS_WASM
    copyOnRequest(box);
#endif
    return box.exec() == QMessageBox::Yes;
}
