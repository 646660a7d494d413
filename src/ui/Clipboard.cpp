#include "ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#ifdef Q_OS_WASM
#include <emscripten.h>

namespace {

// The browser's clipboard, written the one way that answers at once: a copy command whose copy event carries
// the text. The browser refuses the command outside a user's action (and where the page may not write the
// clipboard), and then says so.
// clang-format off
EM_JS(int, copyToBrowser, (const char *utf8), {
    const text = UTF8ToString(utf8);
    let carried = false;
    const carry = (event) => {
        event.clipboardData.setData('text/plain', text);
        event.preventDefault();
        event.stopImmediatePropagation();
        carried = true;
    };
    window.addEventListener('copy', carry, true);
    let done = false;
    try {
        done = document.execCommand('copy');
    } catch (error) {
        done = false;
    }
    window.removeEventListener('copy', carry, true);
    return done && carried ? 1 : 0;
});
// clang-format on

} // namespace
#endif

bool Clipboard::putText(const QString &text)
{
#ifdef Q_OS_WASM
    // Qt's own clipboard in the browser only starts a write and never hears whether it was refused. It is kept
    // in step all the same: a Ctrl+C that asked for the copy also hands Qt's text to the browser.
    if (copyToBrowser(text.toUtf8().constData()) != 1)
        return false;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
    return true;
#else
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    return clipboard->text(QClipboard::Clipboard) == text;
#endif
}
