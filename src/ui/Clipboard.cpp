#include "ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

bool Clipboard::putText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    return clipboard->text(QClipboard::Clipboard) == text;
}
