"""Start-up without a click: the splash screen closes by itself after about five seconds and the main window
appears; the two are never on screen together."""

import time

from bidtally_driver.case import X11Case
from bidtally_driver.checks import check, log, wait_for


class StartTimeoutTest(X11Case):
    accessibility = False

    def test_splash_closes_by_itself(self):
        s = self.s
        title = self.info.name
        s.start_program()
        splash = s.wait_for_splash()
        mapped_at = time.monotonic()

        def main_window():
            windows = s.visible_windows()
            mains = [w for w in windows if windows[w] == title and s.window_type(w) == "NORMAL"]
            check(not (mains and splash in windows), "the main window and the start-up splash are on screen together")
            return mains
        main = wait_for(main_window, "the main window to appear by itself", timeout=15)[0]
        waited = time.monotonic() - mapped_at
        log(f"the splash screen stayed {waited:.2f} s")
        # The wait is five seconds from just before the main window is built (four to five on a whole-second clock).
        check(3.5 <= waited <= 8.0, f"the splash screen stayed {waited:.1f} s instead of about 5 s")
        wait_for(lambda: splash not in s.visible_windows(), "the splash screen to close", timeout=2)
        width, height = s.geometry(main)[2:]
        check(width > 0 and height > 0, f"the main window has no size ({width}x{height})")
        s.check_running()
