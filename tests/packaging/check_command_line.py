#!/usr/bin/env python3
"""Runs the built program with --version, -v, --help and -h where no display can be reached, as a packaging
tool or a user at a text console would: each answers on standard output, says nothing else and ends with 0.

Usage: check_command_line.py BIDTALLY PROJECT-VERSION [RUNNER...]
RUNNER runs a program built for another system (tests/windows/wine-run.sh for Windows)."""
import os
import subprocess
import sys

from report import report


def main():
    binary, version, runner = sys.argv[1], sys.argv[2], sys.argv[3:]
    # Any attempt to open a window would fail here instead of showing one.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update({"QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
    failures = []

    def answer(*arguments):
        try:
            result = subprocess.run([*runner, binary, *arguments], env=env, capture_output=True, text=True, timeout=30)
        except subprocess.TimeoutExpired:
            failures.append(f"bidtally {' '.join(arguments)} did not end")
            return None
        if result.returncode != 0:
            failures.append(f"bidtally {' '.join(arguments)} ended with {result.returncode}: {result.stderr}")
        if result.stderr:
            failures.append(f"bidtally {' '.join(arguments)} wrote to standard error: {result.stderr!r}")
        return result.stdout

    for option in ("--version", "-v"):
        out = answer(option)
        if out is not None and out != f"Bidtally {version}\n":
            failures.append(f"bidtally {option} printed {out!r}, expected 'Bidtally {version}'")
    for option in ("--help", "-h"):
        out = answer(option)
        if out is None:
            continue
        lines = out.splitlines()
        if not lines or lines[0] != "Usage: bidtally [options]":
            failures.append(f"bidtally {option} does not begin with the usage line: {out!r}")
        for listed in ("-h, --help", "-v, --version"):
            if not any(line.lstrip().startswith(listed) for line in lines):
                failures.append(f"bidtally {option} does not list {listed}: {out!r}")

    return report("command line", failures)


if __name__ == "__main__":
    sys.exit(main())
