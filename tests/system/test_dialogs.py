"""The Help menu's dialogs from the keyboard: About (Alt+H, A) with its "Splash Screen" button, and "More Vorn
Duruvi Info..." (Alt+H, M), whose address a click, or its own press action as a screen reader presses it, copies to
the clipboard. After each, the main window takes the keyboard again: File, Exit ends the program.

There is no window manager, so no title bar with a close box: the information dialog, which has no button, is
closed with the very message a window manager sends when its close box is clicked (WM_DELETE_WINDOW).

The version and the address are the build's (build.info())."""

import re

from bidtally_driver.case import X11Case
from bidtally_driver.checks import check, check_equal

ABOUT = "About Bidtally"
INFO = "Vorn Duruvi Additional Info"
HINT = "Click the website above to copy it to the clipboard."
PASTE_HINT = "Now paste it into the browser address area and hit [Enter]."


class DialogsTest(X11Case):
    def open_from_help(self, main, access_key, title):
        s = self.s
        s.open_menu("alt+h", main)
        s.key(access_key)
        return s.wait_for_window(title)

    def open_information(self, main, what="the information dialog"):
        """The information dialog opened from the Help menu, as its X window and its AT-SPI window, showing its
        first hint."""
        s = self.s
        info = self.open_from_help(main, "m", INFO)
        info_acc = s.window({"dialog", "frame"}, INFO)
        s.find(info_acc, {"label"}, HINT, what=f"the first hint of {what}")
        return info, info_acc

    def address_pattern(self):
        """The address label may carry a longer accessible name that says what a click does; it names the
        address."""
        return re.compile(".*" + re.escape(self.info.vorn_info_address) + ".*")

    def close_information(self, info, what="the information dialog"):
        s = self.s
        s.close_window(info)
        s.wait_until_unmapped(info, what)

    def exit_from_the_main_window(self, main):
        """The main window is still there and takes input again: File, Exit ends the program."""
        s = self.s
        s.check_running()
        check(main in s.visible_windows(), "the main window went away with the dialog")
        check_equal(s.exit_from_file_menu(main), 0, "exit code after File, Exit")

    def test_about_and_its_splash_screen(self):
        s = self.s
        main = s.start_past_splash()
        about = self.open_from_help(main, "a", ABOUT)
        about_acc = s.window({"dialog"}, ABOUT)
        s.find(about_acc, {"label"}, self.info.name, what="the About dialog's title label")
        # The version label, heard with what it is.
        s.find(about_acc, {"label"}, f"{self.info.name} {self.info.version_text}",
               what="the About dialog's version label")
        for round_ in (1, 2):
            s.click_accessible(s.find(about_acc, {"push button"}, "Splash Screen", what='the "Splash Screen" button'))
            splash = s.wait_for_splash(f"the splash screen from About (round {round_})")
            s.find(s.splash_accessible(), {"label"}, "Click anywhere on here to continue.",
                   what=f"the splash screen's invitation from About (round {round_})")
            s.click_window_centre(splash)
            s.wait_until_unmapped(splash, "the splash screen opened from About")
            check(about in s.visible_windows(), "the About dialog closed together with the splash screen")
        s.focus(about)
        s.key("Escape")
        s.wait_until_unmapped(about, "the About dialog")
        self.exit_from_the_main_window(main)

    def test_information_address_clicked(self):
        s = self.s
        main = s.start_past_splash()
        info, info_acc = self.open_information(main)
        address = s.find(info_acc, None, self.address_pattern(), what="the address label")
        # Escape must not close it (it has no cancel button). The click after it is handled after it, so once the
        # hint has changed, Escape has been handled too.
        s.focus(info)
        s.key("Escape")
        s.click_accessible(address)
        s.find(info_acc, {"label"}, PASTE_HINT, what="the hint after the click")
        check(info in s.visible_windows(), "Escape closed the information dialog")
        s.wait_for_clipboard(self.info.vorn_info_address, timeout=5)
        self.close_information(info)

        # Opened again, the dialog starts afresh: its first hint, not the one the click left.
        info, _ = self.open_information(main, "the information dialog opened again")
        self.close_information(info, "the information dialog, the second time")
        self.exit_from_the_main_window(main)

    def test_information_address_pressed(self):
        # To a screen reader the address is a button: its own press action copies it, as a click does.
        s = self.s
        main = s.start_past_splash()
        check_equal(s.clipboard(), None, "the clipboard before the press")
        info, info_acc = self.open_information(main)
        address = s.find(info_acc, {"push button"}, self.address_pattern(), what="the address as a button")
        s.press(address)
        s.find(info_acc, {"label"}, PASTE_HINT, what="the hint after the press")
        s.wait_for_clipboard(self.info.vorn_info_address, timeout=5)
        self.close_information(info)
        self.exit_from_the_main_window(main)
