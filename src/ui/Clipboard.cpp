#include "ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#ifdef Q_OS_WASM
#include <QHash>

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

// A copy handed to the browser during the user's action, its text to come: a clipboard item whose text is a
// promise, kept until the text is given. Nothing is held where the browser has no such items, where the page has no
// user's action at the moment, or while a copy is held already.
EM_JS(void, holdBrowserCopy, (), {
    if (Module.bidtallyHeldCopy)
        return;
    if (!navigator.clipboard || typeof navigator.clipboard.write !== 'function' || typeof ClipboardItem !== 'function')
        return;
    if (navigator.userActivation && !navigator.userActivation.isActive)
        return;
    let give = null;
    const text = new Promise((resolve) => { give = resolve; });
    const held = { give, refused: false };
    try {
        const written = navigator.clipboard.write([new ClipboardItem({ 'text/plain': text })]);
        held.answer = written.then(() => true, () => { held.refused = true; return false; });
    } catch (error) {
        return;
    }
    Module.bidtallyHeldCopy = held;
});

// Gives the held copy its text; the browser's answer goes to the program under the number answer. False when no
// copy is held, or the browser has refused it already.
EM_JS(int, giveHeldCopy, (const char *utf8, int answer), {
    const held = Module.bidtallyHeldCopy;
    Module.bidtallyHeldCopy = null;
    if (!held || held.refused)
        return 0;
    held.give(new Blob([UTF8ToString(utf8)], { type: 'text/plain' }));
    held.answer.then((copied) => Module._bidtallyHeldCopyAnswered(answer, copied ? 1 : 0));
    return 1;
});
// clang-format on

// Qt's own clipboard in the browser only starts a write and never hears whether it was refused. It is kept in
// step all the same: a Ctrl+C that asked for the copy also hands Qt's text to the browser.
void keepQtInStep(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

// What is to be done with each answer the browser is still to give, by its number.
QHash<int, std::function<void(bool)>> &awaitedAnswers()
{
    static QHash<int, std::function<void(bool)>> answers;
    return answers;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bidtallyHeldCopyAnswered(int answer, int copied)
{
    if (const std::function<void(bool)> answered = awaitedAnswers().take(answer))
        answered(copied != 0);
}
#endif

bool Clipboard::putText(const QString &text)
{
#ifdef Q_OS_WASM
    if (copyToBrowser(text.toUtf8().constData()) != 1)
        return false;
    keepQtInStep(text);
    return true;
#else
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    return clipboard->text(QClipboard::Clipboard) == text;
#endif
}

void Clipboard::hold()
{
#ifdef Q_OS_WASM
    holdBrowserCopy();
#endif
}

void Clipboard::putHeldText(const QString &text, const std::function<void(bool copied)> &answered)
{
#ifdef Q_OS_WASM
    static int lastAnswer = 0;
    const int answer = ++lastAnswer;
    awaitedAnswers().insert(answer, [text, answered](bool copied) {
        if (copied)
            keepQtInStep(text);
        answered(copied);
    });
    if (giveHeldCopy(text.toUtf8().constData(), answer) == 1)
        return;
    awaitedAnswers().remove(answer);
#endif
    answered(putText(text));
}
