"""With no window manager to hand the keyboard around (a bare X session, a kiosk): the start-up splash takes the
keyboard itself, a key ends its wait, and the main window then takes the keyboard by itself, on its "Enter Score"
button, so that Enter opens the entry with no click and no focus given by hand."""

from bidtally_driver.case import X11Case
from bidtally_driver.checks import check, wait_for


class KeyboardAloneTest(X11Case):
    def test_splash_and_enter_score_by_keys(self):
        s = self.s
        s.start_program()
        splash = s.wait_for_splash()
        wait_for(lambda: s.focused_window() == str(splash), "the splash screen to have the keyboard", timeout=5)
        s.key("Return")  # to whatever has the keyboard
        main = s.wait_for_window(self.info.name, "NORMAL", timeout=5)
        check(splash not in s.visible_windows(), "the splash screen is still mapped next to the main window")
        wait_for(lambda: s.focused_window() == str(main), "the main window to take the keyboard", timeout=5)
        button = s.find(s.main_frame(), {"push button"}, "Enter Score", what='the "Enter Score" button')
        wait_for(lambda: s.has_state(button, s.atspi.STATE_FOCUSED), 'the focus on "Enter Score"', timeout=5)
        s.key("Return")
        s.find(s.main_frame(), {"push button"}, "Post Score", what="the button renamed by Enter")
