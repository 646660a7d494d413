#pragma once

class QAbstractButton;

namespace Keys {

// Enter or Return on the focused button presses it, as Space does. Dialogs do this for their buttons by
// themselves; a button on a main window needs it given.
void pressOnEnter(QAbstractButton *button);

} // namespace Keys
