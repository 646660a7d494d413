"""Start-up as a person sees it: the splash screen, a click that ends its wait, the main window, each version
picked with the mouse and its hand rows as a screen reader reads them, and File, Exit from the keyboard.

The versions and their rows are the golden file's (build.versions, build.rows), the version line the build's."""

import time

from bidtally_driver import build
from bidtally_driver.case import X11Case
from bidtally_driver.checks import check, check_equal, log, wait_for_equal


class StartTest(X11Case):
    def test_splash_and_its_click(self):
        s = self.s
        s.start_program()
        splash = s.wait_for_splash()
        check(not s.windows_named(self.info.name, "NORMAL"),
              "the main window is visible while the splash screen is up")

        splash_acc = s.splash_accessible()
        s.find(splash_acc, {"label"}, "Click anywhere on here to begin!")
        s.find(splash_acc, {"label"}, self.info.version_text)

        clicked_at = time.monotonic()
        s.click_window_centre(splash)
        s.wait_for_window(self.info.name, "NORMAL")
        shown_after = time.monotonic() - clicked_at
        log(f"main window mapped {shown_after:.2f} s after the click on the splash screen")
        check(shown_after < 3.0, f"the click did not end the wait: the main window came {shown_after:.1f} s later")
        check(splash not in s.visible_windows(), "the splash screen is still mapped next to the main window")

    def test_every_version_picked_with_the_mouse(self):
        s = self.s
        s.start_past_splash()
        panel = s.find(s.main_frame(), {"panel"}, "Version and Hands List")
        listbox = s.find(panel, {"list"}, "Hands of the chosen version")
        check_equal(s.rows(listbox), [], "rows of the hand list before any version is picked")
        combo = s.find(panel, {"combo box"}, what="the version selector")
        entries = [item.name for item in s.find_all(combo, {"list item"}, showing_only=False)]
        check_equal(entries, build.versions(), "entries of the version selector")

        # The last entry first, then up the list: each pick starts from another current entry.
        for version in reversed(build.versions()):
            expected = build.rows(version)
            s.pick_with_mouse(combo, version)
            wait_for_equal(lambda: s.rows(listbox), expected, f"rows of the hand list after picking {version!r}",
                           timeout=5)

    def test_file_exit_from_the_keyboard(self):
        s = self.s
        main = s.start_past_splash()
        # Alt+F opens the menu, X is Exit's access key.
        s.focus(main)
        known = set(s.visible_windows())
        s.key("alt+f")
        s.wait_for_popup(known)
        s.key("x")
        check_equal(s.wait_for_exit(), 0, "exit code after File, Exit")
