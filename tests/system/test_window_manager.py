"""Under a window manager (openbox), as on a real desktop: the start-up splash takes the keyboard as soon as it
is shown, so Enter, Space or Escape end its wait at once, with no click and no focus given by hand; the main
window then has the keyboard, Enter on its focused "Enter Score" button presses it, and File, Exit ends it.
One scenario a key."""

import time

from bidtally_driver.case import X11Case
from bidtally_driver.checks import check, check_equal, log, wait_for


class WindowManagerTest(X11Case):
    def splash_ended_by(self, key):
        """Starts the program under openbox and ends the splash's wait with key; returns the main window."""
        s = self.s
        s.start_window_manager()
        s.start_program()
        splash = s.wait_for_splash()
        wait_for(lambda: s.focused_window() == str(splash), "the splash screen to have the keyboard", timeout=5)
        pressed_at = time.monotonic()
        s.key(key)  # to whatever has the keyboard: no focus is given by hand
        main = s.wait_for_window(self.info.name, "NORMAL", timeout=4)
        waited = time.monotonic() - pressed_at
        log(f"{key}: main window mapped {waited:.2f} s after the key")
        check(waited < 3.0, f"{key} did not end the splash's wait: the main window came {waited:.1f} s later")
        wait_for(lambda: s.focused_window() == str(main), "the main window to have the keyboard", timeout=5)
        return main

    def exit_from_the_keyboard(self, key):
        # Still no focus given by hand: the keys go where openbox put the keyboard.
        check_equal(self.s.exit_from_file_menu(), 0, f"exit code after File, Exit ({key} round)")

    def test_splash_ended_by_return(self):
        s = self.s
        self.splash_ended_by("Return")
        # Enter on the focused button opens the entry, as Space does.
        s.key("Return")
        s.find(s.main_frame(), {"push button"}, "Post Score", what="the button renamed by Enter")
        self.exit_from_the_keyboard("Return")

    def test_splash_ended_by_space(self):
        self.splash_ended_by("space")
        self.exit_from_the_keyboard("space")

    def test_splash_ended_by_escape(self):
        self.splash_ended_by("Escape")
        self.exit_from_the_keyboard("Escape")
