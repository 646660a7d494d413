#pragma once

#include <QAccessible>

class QAccessibleEvent;

// While one lives, the accessibility events of widgets whose window is hidden go nowhere; those of shown windows
// and of everything else go on as before. A window built hidden takes its texts and names one by one, each change
// an event about a window no one can see; a screen reader still works through every one of them, and reads the
// window that has just come up only after the last. When the hidden window shows, a screen reader asks it afresh.
// One at a time, on the GUI thread, and only for a short while: Qt brings a table's model change to the table's
// interface before any handler sees it, so one that a shown window makes meanwhile reaches that interface twice.
class QuietHiddenWindows {
public:
    QuietHiddenWindows();
    ~QuietHiddenWindows();
    QuietHiddenWindows(const QuietHiddenWindows &) = delete;
    QuietHiddenWindows &operator=(const QuietHiddenWindows &) = delete;

private:
    static void update(QAccessibleEvent *event);

    QAccessible::UpdateHandler m_previous;
};
