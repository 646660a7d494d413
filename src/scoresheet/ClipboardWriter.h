#pragma once

#include <QString>

// Puts a plain text on the system clipboard. Tests replace it with one that can refuse.
class ClipboardWriter {
public:
    virtual ~ClipboardWriter() = default;

    // Replaces the clipboard's text; true when the clipboard holds the text afterwards (read back).
    virtual bool putText(const QString &text);
};
