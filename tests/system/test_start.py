#!/usr/bin/python3
"""Start-up as a person sees it: the splash screen, a click that ends its wait, the main window, a version picked
with the mouse, the hand rows as a screen reader reads them, and File, Exit from the keyboard."""

import sys
import time

import harness
from harness import check, check_equal

TOURNAMENT = ["1. Regular", "2. Mirrors", "3. Suicide", "4. Bag 'em Pard", "5. Diamond Mirrors", "6. Kiss of Death",
              "7. Headache", "8. Insane", "9. Nil", "10. Chaos"]
VERSIONS = ["12 Hand", "15 Hand", "22 Hand", "45 Hand", "Tournament (10 Hand)"]


def test(s, args):
    s.start_program()

    splash = s.wait_for_splash()
    check(not s.windows_named("Bidtally", "NORMAL"), "the main window is visible while the splash screen is up")

    splash_acc = s.splash_accessible()
    s.find(splash_acc, {"label"}, "Click anywhere on here to begin!")
    s.find(splash_acc, {"label"}, "Version 1.1")

    clicked_at = time.monotonic()
    s.click_window_centre(splash)
    main = s.wait_for_window("Bidtally", "NORMAL")
    shown_after = time.monotonic() - clicked_at
    harness.log(f"main window mapped {shown_after:.2f} s after the click on the splash screen")
    check(shown_after < 3.0, f"the click did not end the wait: the main window came {shown_after:.1f} s later")
    check(splash not in s.visible_windows(), "the splash screen is still mapped next to the main window")

    frame = s.main_frame()
    panel = s.find(frame, {"panel"}, "Version and Hands List")
    listbox = s.find(panel, {"list"}, "Hands of the chosen version")
    check_equal(s.rows(listbox), [], "hand rows before any version is picked")
    combo = s.find(panel, {"combo box"}, what="the version selector")
    entries = [item.name for item in s.find_all(combo, {"list item"}, showing_only=False)]
    check_equal(entries, VERSIONS, "entries of the version selector")

    s.pick_with_mouse(combo, "Tournament (10 Hand)")
    harness.wait_for(lambda: s.rows(listbox) == TOURNAMENT, "the ten tournament hands in the list", timeout=5)
    rows = s.rows(listbox)
    check_equal(len(rows), 10, "number of hand rows")
    check_equal(rows[-1], "10. Chaos", "last hand row")

    # File, Exit with the keyboard: Alt+F opens the menu, X is Exit's access key.
    s.focus(main)
    known = set(s.visible_windows())
    s.key("alt+f")
    s.wait_for_popup(known)
    s.key("x")
    check_equal(s.wait_for_exit(), 0, "exit code after File, Exit")


if __name__ == "__main__":
    sys.exit(harness.main(test))
