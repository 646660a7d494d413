/*
 * Writes the text through Qt's clipboard, then reads it back, since setText itself reports no
 * failure.
 */
#include "ClipboardWriter.h"

#include <QClipboard>
#include <QGuiApplication>

bool ClipboardWriter::putText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    return clipboard->text(QClipboard::Clipboard) == text;
}
