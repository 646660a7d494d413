#!/usr/bin/python3
"""Logging out, `kill` and Ctrl+C end Bidtally as File, Exit does: SIGTERM, SIGINT and SIGHUP quit its event loop,
so it leaves with exit code 0 (handing the clipboard to a clipboard manager on the way) instead of being killed
where it stands."""

import signal
import sys

import harness
from harness import check_equal


def test(s, args):
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        s.start_past_splash()
        s.program.send_signal(number)
        check_equal(s.wait_for_exit(), 0, f"exit code after {signal.Signals(number).name}")


if __name__ == "__main__":
    sys.exit(harness.main(test, accessibility=False))
