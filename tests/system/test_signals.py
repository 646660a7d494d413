"""Logging out, `kill` and Ctrl+C end Bidtally as File, Exit does: SIGTERM, SIGINT and SIGHUP quit its event loop,
so it leaves with exit code 0 (handing the clipboard to a clipboard manager on the way) instead of being killed
where it stands. One scenario a signal."""

import signal

from bidtally_driver.case import X11Case
from bidtally_driver.checks import check_equal


class SignalTest(X11Case):
    accessibility = False

    def ends_as_file_exit(self, number):
        s = self.s
        s.start_past_splash()
        s.program.send_signal(number)
        check_equal(s.wait_for_exit(), 0, f"exit code after {signal.Signals(number).name}")

    def test_sigterm(self):
        self.ends_as_file_exit(signal.SIGTERM)

    def test_sigint(self):
        self.ends_as_file_exit(signal.SIGINT)

    def test_sighup(self):
        self.ends_as_file_exit(signal.SIGHUP)
