#include "ui/MessagePrompter.h"

#include <QMessageBox>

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
    return box.exec() == QMessageBox::Yes;
}
