#!/usr/bin/env python3
"""Runs the built program with --version, -v, --help and -h where no display can be reached, as a packaging
tool or a user at a text console would: each answers on standard output, says nothing else and ends with 0. Its
lines end as the system's text files do: LF on Linux; CR LF on Windows, into a pipe and into a file alike. On
Windows /? and -? are help too, bidtally.com (the console's way in) answers as bidtally.exe does, and typed into
a console window (cmd.exe on a terminal), "bidtally --help" and "bidtally /?" stand on lines of their own, with
the shell's prompt after them; redirected there into a file, the answer has CR LF endings.

Usage: check_command_line.py BIDTALLY PROJECT-VERSION [RUNNER...]
RUNNER runs a program built for another system (tests/windows/wine-run.sh for Windows)."""
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

from report import report


def main():
    binary, version, runner = sys.argv[1], sys.argv[2], sys.argv[3:]
    windows = binary.lower().endswith(".exe")
    newline = "\r\n" if windows else "\n"
    # Any attempt to open a window would fail here instead of showing one.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update({"QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
    failures = []

    def answer(*arguments, to_file=False, program=binary):
        """The program's standard output for these arguments, as text with its line endings kept."""
        called = f"{Path(program).name} {' '.join(arguments)}" + (" > file" if to_file else "")
        command = [*runner, program, *arguments]
        if program.endswith(".com"):
            # Run as the console runs it: by cmd.exe, in its folder (where the runner finds the Wine prefix too).
            command = [*runner, "cmd.exe", "/c", Path(program).name, *arguments]
        with tempfile.TemporaryFile() as file:
            try:
                result = subprocess.run(command, env=env, cwd=Path(program).parent, stdin=subprocess.DEVNULL,
                                        stdout=file if to_file else subprocess.PIPE, stderr=subprocess.PIPE,
                                        timeout=60)
            except subprocess.TimeoutExpired:
                failures.append(f"{called} did not end")
                return None
            file.seek(0)
            out = file.read() if to_file else result.stdout
        if result.returncode != 0:
            failures.append(f"{called} ended with {result.returncode}: {result.stderr!r}")
        if result.stderr:
            failures.append(f"{called} wrote to standard error: {result.stderr!r}")
        text = out.decode("utf-8", errors="replace")
        if windows and re.search(r"(?<!\r)\n", text):
            failures.append(f"{called}: lines ending without CR LF: {text!r}")
        if not windows and "\r" in text:
            failures.append(f"{called}: a carriage return in the output: {text!r}")
        return text

    def check_help(out, called):
        lines = out.split(newline)
        if not lines or lines[0] != "Usage: bidtally [options]":
            failures.append(f"{called} does not begin with the usage line: {out!r}")
        help_names = "-?, -h, --help" if windows else "-h, --help"
        for listed in (help_names, "-v, --version"):
            if not any(line.lstrip().startswith(listed) for line in lines):
                failures.append(f"{called} does not list {listed}: {out!r}")
        if not out.endswith(newline):
            failures.append(f"{called}: the last line has no end: {out!r}")

    programs = [binary, str(Path(binary).with_suffix(".com"))] if windows else [binary]
    for program in programs:
        for option in ("--version", "-v"):
            for to_file in (False, True):
                out = answer(option, to_file=to_file, program=program)
                if out is not None and out != f"Bidtally {version}{newline}":
                    failures.append(f"{program} {option} printed {out!r}, expected 'Bidtally {version}'")
        help_options = ("--help", "-h", "/?", "-?") if windows else ("--help", "-h")
        for option in help_options:
            for to_file in (False, True):
                out = answer(option, to_file=to_file, program=program)
                if out is not None:
                    check_help(out, f"{Path(program).name} {option}" + (" > file" if to_file else ""))

    if windows:
        failures += console_checks(binary, runner, env, check_help)

    return report("command line", failures)


def console_checks(binary, runner, env, check_help):
    """bidtally --help and /? typed at cmd.exe's prompt, on a terminal: what the screen shows, and what a
    redirection there writes."""
    import console_screen

    failures = []
    folder = Path(binary).resolve().parent
    with tempfile.TemporaryDirectory() as scratch, \
            console_screen.Console([*runner, "cmd.exe"], cwd=folder, env=env) as console:
        # The runner finds the Wine prefix from the folder it runs in, the build tree's.
        prompt = console.wait_for_prompt()
        for typed in ("bidtally --help", "bidtally /?"):
            start = console.line_count()
            console.type_line(typed)
            try:
                screen = console.wait_until(
                    lambda lines: len(lines) > start + 3 and lines[-1] == prompt
                    and any(line.startswith("  -v, --version") for line in lines[start:]),
                    what=f"answer to {typed} followed by a new prompt")
            except console_screen.Timeout as timeout:
                failures.append(f"{typed} at cmd.exe's prompt: {timeout}")
                continue
            # From the line the command was typed on.
            shown = screen[start - 1:]
            print(f"console, {typed}:\n    " + "\n    ".join(shown))
            usage = [i for i, line in enumerate(shown) if "Usage: bidtally [options]" in line]
            if len(usage) != 1 or shown[usage[0]] != "Usage: bidtally [options]":
                failures.append(f"{typed}: the usage line does not stand on a line of its own: {shown!r}")
            elif not shown[usage[0] - 1].endswith(typed):
                failures.append(f"{typed}: the answer does not follow the command: {shown!r}")
        # Into a file, from the console: the Linux side of the path is Wine's drive Z:.
        target = Path(scratch) / "help.txt"
        console.type_line(f"bidtally /? > Z:{str(target).replace('/', chr(92))}")
        try:
            console.wait_until(lambda lines: target.exists() and lines[-1] == prompt, what="answer in the file")
            text = target.read_bytes().decode("utf-8", errors="replace")
            if re.search(r"(?<!\r)\n", text):
                failures.append(f"bidtally /? > file, from the console: lines ending without CR LF: {text!r}")
            check_help(text, "bidtally /? > file, from the console")
        except console_screen.Timeout as timeout:
            failures.append(f"bidtally /? > file at cmd.exe's prompt: {timeout}")
        console.type_line("exit")
    return failures


if __name__ == "__main__":
    sys.exit(main())
