#pragma once

#include <QString>

// Every copy the program makes goes through here: the hand line, the score report and the web address. One
// policy for all three: the text replaces what the clipboard holds, and the copy counts as done only when the
// clipboard reads back that text, so that nothing claims a copy the system refused. Tests put a clipboard of
// their own in its place.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Replaces the clipboard's text with text; true when the clipboard holds it afterwards.
    virtual bool putText(const QString &text);
};
