#pragma once

#include <QString>

#include <functional>

// Every copy the program makes goes through here: the hand line, the score report and the web address. One
// policy for all three: the text replaces what the clipboard holds, and the copy counts as done only when the
// clipboard reads back that text, so that nothing claims a copy the system refused. Tests put a clipboard of
// their own in its place.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Replaces the clipboard's text with text; true when the clipboard holds it afterwards.
    virtual bool putText(const QString &text);

    // A copy whose text comes a while after the user's action that asked for it (the hand's, at the end of its
    // flash): hold() at the action, then putHeldText() with the text, which calls answered with whether the
    // clipboard holds it. On the desktop that is putText(), answered at once. A browser lets a page write its
    // clipboard only a short while after the user's key, click or tap, and a slow page can be past it when the
    // text comes: there the copy is handed to the browser at the action, and its text when it comes, and the
    // browser answers later. A second hold() before the text comes is the same copy.
    virtual void hold();
    virtual void putHeldText(const QString &text, const std::function<void(bool copied)> &answered);
};
