#!/usr/bin/python3
"""Runs a widget test on a real X server instead of the offscreen platform: a private Xvfb of the test driver's
X11 back-end (tests/driver/bidtally_driver/x11.py), Qt's xcb platform and folders of the test's own. The exit code
is the test's."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "driver"))
from bidtally_driver import x11  # noqa: E402
from bidtally_driver.checks import check  # noqa: E402


def test(s, args):
    result = subprocess.run([s.binary], env=s.env, cwd=s.tmp, timeout=100)
    check(result.returncode == 0, f"{os.path.basename(s.binary)} ended with exit code {result.returncode}")


if __name__ == "__main__":
    sys.exit(x11.main(test, accessibility=False))
