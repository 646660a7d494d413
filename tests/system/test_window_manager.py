#!/usr/bin/python3
"""Under a window manager (openbox), as on a real desktop: the start-up splash takes the keyboard as soon as it
is shown, so Enter, Space or Escape end its wait at once, with no click and no focus given by hand; the main
window then has the keyboard, Enter on its focused "Enter Score" button presses it, and File, Exit ends it."""

import sys
import time

import harness
from harness import check, check_equal


def test(s, args):
    s.start_window_manager()
    for key in ("Return", "space", "Escape"):
        s.start_program()
        splash = s.wait_for_splash()
        harness.wait_for(lambda: s.focused_window() == str(splash), "the splash screen to have the keyboard", timeout=5)
        pressed_at = time.monotonic()
        s.key(key)  # to whatever has the keyboard: no focus is given by hand
        main = s.wait_for_window("Bidtally", "NORMAL", timeout=4)
        waited = time.monotonic() - pressed_at
        harness.log(f"{key}: main window mapped {waited:.2f} s after the key")
        check(waited < 3.0, f"{key} did not end the splash's wait: the main window came {waited:.1f} s later")
        harness.wait_for(lambda: s.focused_window() == str(main), "the main window to have the keyboard", timeout=5)
        if key == "Return":
            # Enter on the focused button opens the entry, as Space does.
            s.key("Return")
            s.find(s.main_frame(), {"push button"}, "Post Score", what="the button renamed by Enter")
        known = set(s.visible_windows())
        s.key("alt+f")
        s.wait_for_popup(known)
        s.key("x")
        check_equal(s.wait_for_exit(), 0, f"exit code after File, Exit ({key} round)")


if __name__ == "__main__":
    sys.exit(harness.main(test))
