#!/usr/bin/python3
"""Runs a widget test of the Windows build under Wine with Windows' own platform instead of the offscreen one: a
private Xvfb for Wine's windows, and a Wine prefix of the test's own with the scale and fonts that
BIDTALLY_WINE_DPI and BIDTALLY_WINE_FONTS name (a copy of the build tree's template prefix, made by wine-run.sh),
so that the test sees the fonts, the scale and the theme that a Windows program meets there. The prefix is the
test's alone: Wine's desktop process of a prefix stays on the X server it first met, which would be another
test's, gone with that test's end. The exit code is the test's.

Usage: on_wine_screen.py WINE-RUN.SH TEST.EXE [NAME=VALUE...]   (settings for the test's own environment)"""

import os
import subprocess
import time
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "driver"))
from bidtally_driver import x11  # noqa: E402
from bidtally_driver.checks import TestFailure, check, log  # noqa: E402

# What picks the prefix, kept from the caller's environment (the harness leaves out most else).
WINE_SETTINGS = ("BIDTALLY_WINE_DPI", "BIDTALLY_WINE_FONTS")


def main():
    wine_run, test_exe, settings = sys.argv[1], sys.argv[2], sys.argv[3:]
    try:
        with x11.Session(test_exe, "on-wine-screen", accessibility=False) as s:
            env = dict(s.env)
            env.pop("QT_QPA_PLATFORM", None)
            env.update({key: os.environ[key] for key in WINE_SETTINGS if key in os.environ})
            log(f"{os.path.basename(test_exe)} at {env.get('BIDTALLY_WINE_DPI', '96')} dpi, fonts "
                        f"{env.get('BIDTALLY_WINE_FONTS', 'windows')}")
            prefix = os.path.join(s.tmp, "wine-prefix")
            subprocess.run([wine_run, "--make-prefix", test_exe, prefix], env=env, check=True, timeout=240,
                           stdout=subprocess.DEVNULL)
            env.update({"WINEPREFIX": prefix, "WINEDEBUG": "-all",
                        "WINEDLLOVERRIDES": "mscoree=;mshtml=;winemenubuilder.exe=d"})
            s.add_cleanup(lambda: subprocess.run(["wineserver", "-k"], env=env, timeout=30,
                                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            # Wine leaves out the QT_ variables: envrun sets them, and the test's own, on the Windows side.
            envrun = os.path.join(os.path.dirname(s.binary), "envrun.exe")
            windows_side = ["QT_QPA_PLATFORM=windows", "QT_FORCE_STDERR_LOGGING=1", *settings]
            # Until a program of the new prefix runs: on a busy machine the first one was seen to end at once with
            # nothing said (exit code 126) once in a while, before the test program could start. Tried again, as
            # the harness's own prefixes are; what it said is in the log.
            for attempt in range(1, 6):
                ready = subprocess.run(["wine", envrun, "--", "cmd", "/c", "exit", "0"], env=env, cwd=s.tmp,
                                       stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
                if ready.returncode == 0:
                    break
                log(f"attempt {attempt} to run a program of the prefix failed ({ready.returncode}): "
                            f"{(ready.stdout + ready.stderr).strip()}")
                check(attempt < 5, "no program runs in the new prefix")
                time.sleep(1)
            result = subprocess.run(["wine", envrun, *windows_side, "--", s.binary], env=env, cwd=s.tmp,
                                    timeout=240)
            check(result.returncode == 0,
                          f"{os.path.basename(test_exe)} ended with exit code {result.returncode}")
    except (TestFailure, subprocess.SubprocessError) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
