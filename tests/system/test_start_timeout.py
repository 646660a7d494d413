#!/usr/bin/python3
"""Start-up without a click: the splash screen closes by itself after about five seconds and the main window
appears; the two are never on screen together."""

import sys
import time

import harness
from harness import check


def test(s, args):
    s.start_program()
    splash = s.wait_for_splash()
    mapped_at = time.monotonic()

    def main_window():
        windows = s.visible_windows()
        mains = [w for w in windows if windows[w] == "Bidtally" and s.window_type(w) == "NORMAL"]
        check(not (mains and splash in windows), "the main window and the start-up splash are on screen together")
        return mains
    main = harness.wait_for(main_window, "the main window to appear by itself", timeout=15)[0]
    waited = time.monotonic() - mapped_at
    harness.log(f"the splash screen stayed {waited:.2f} s")
    # The wait is five seconds from just before the main window is built (four to five on a whole-second clock).
    check(3.5 <= waited <= 8.0, f"the splash screen stayed {waited:.1f} s instead of about 5 s")
    harness.wait_for(lambda: splash not in s.visible_windows(), "the splash screen to close", timeout=2)
    check(s.geometry(main)[2] > 0, "the main window has no size")
    s.check_running()


if __name__ == "__main__":
    sys.exit(harness.main(test, accessibility=False))
