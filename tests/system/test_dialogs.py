#!/usr/bin/python3
"""The Help menu's dialogs from the keyboard: About (Alt+H, A) with its "Splash Screen" button, then "More Vorn
Duruvi Info..." (Alt+H, M), whose address a click copies to the clipboard.

There is no window manager, so no title bar with a close box: the information dialog, which has no button, is
closed with the very message a window manager sends when its close box is clicked (WM_DELETE_WINDOW)."""

import sys

import harness
from harness import check


def open_from_help(s, main, access_key, title):
    s.focus(main)
    known = set(s.visible_windows())
    s.key("alt+h")
    s.wait_for_popup(known)
    s.key(access_key)
    return s.wait_for_window(title)


def test(s, args):
    main = s.start_past_splash()

    about = open_from_help(s, main, "a", "About Bidtally")
    about_acc = s.window({"dialog"}, "About Bidtally")
    s.find(about_acc, {"label"}, "Bidtally")
    s.find(about_acc, {"label"}, "Bidtally Version 1.1")  # the version label, heard with what it is
    for round_ in (1, 2):
        s.click_accessible(s.find(about_acc, {"push button"}, "Splash Screen"))
        splash = s.wait_for_splash(f"the splash screen from About (round {round_})")
        s.find(s.splash_accessible(), {"label"}, "Click anywhere on here to continue.")
        s.click_window_centre(splash)
        s.wait_until_unmapped(splash, "the splash screen opened from About")
        check(about in s.visible_windows(), "the About dialog closed together with the splash screen")
    s.focus(about)
    s.key("Escape")
    s.wait_until_unmapped(about, "the About dialog")

    info = open_from_help(s, main, "m", "Vorn Duruvi Additional Info")
    info_acc = s.window({"dialog", "frame"}, "Vorn Duruvi Additional Info")
    s.find(info_acc, {"label"}, "Click the website above to copy it to the clipboard.")
    # The address label may carry a longer accessible name that says what a click does; it names the address.
    address = s.find(info_acc, None, harness.re.compile(".*" + harness.re.escape(args.vorn_info_address) + ".*"),
                     what="the address label")
    # Escape must not close it (it has no cancel button). The click after it is handled after it, so once the
    # hint has changed, Escape has been handled too.
    s.focus(info)
    s.key("Escape")
    s.click_accessible(address)
    s.find(info_acc, {"label"}, "Now paste it into the browser address area and hit [Enter].")
    check(info in s.visible_windows(), "Escape closed the information dialog")
    s.wait_for_clipboard(args.vorn_info_address, timeout=5)

    s.close_window(info)
    s.wait_until_unmapped(info, "the information dialog")

    # To a screen reader the address is a button: its own press action copies it, as a click does.
    info = open_from_help(s, main, "m", "Vorn Duruvi Additional Info")
    info_acc = s.window({"dialog", "frame"}, "Vorn Duruvi Additional Info")
    s.find(info_acc, {"label"}, "Click the website above to copy it to the clipboard.")
    address = s.find(info_acc, {"push button"}, harness.re.compile(".*" + harness.re.escape(args.vorn_info_address) + ".*"),
                     what="the address as a button")
    s.press(address)
    s.find(info_acc, {"label"}, "Now paste it into the browser address area and hit [Enter].")
    s.wait_for_clipboard(args.vorn_info_address, timeout=5)
    s.close_window(info)
    s.wait_until_unmapped(info, "the information dialog, the second time")
    s.check_running()
    check(main in s.visible_windows(), "the main window went away with the dialog")
    # The main window takes input again.
    s.focus(main)
    known = set(s.visible_windows())
    s.key("alt+f")
    s.wait_for_popup(known)
    s.key("x")
    harness.check_equal(s.wait_for_exit(), 0, "exit code after File, Exit")


if __name__ == "__main__":
    sys.exit(harness.main(test))
