"""A terminal of the test's own for a console program: a pseudo-terminal that the program writes to, and the
screen a person would see on it, kept by a small VT100 reader (text, carriage returns, line feeds, cursor moves
and erasing; colours and modes ignored). Lines that scroll off the top stay in the list, as a terminal's
scroll-back does."""
import codecs
import fcntl
import os
import pty
import re
import select
import struct
import subprocess
import termios
import threading
import time

ROWS, COLUMNS = 25, 80
CSI = re.compile(r"\x1b\[([?>=]?)([0-9;]*)([ -/]*)([@-~])")
OSC = re.compile(r"\x1b\][^\x07\x1b]*(\x07|\x1b\\)")
PROMPT = re.compile(r"^[A-Za-z]:\\[^>]*>$")


class Timeout(Exception):
    pass


class Screen:
    def __init__(self, rows=ROWS, columns=COLUMNS):
        self.rows, self.columns = rows, columns
        self.lines = [[]]
        self.top = 0  # the first line on the screen
        self.row = self.column = 0  # the cursor, row counted from the first line of all
        self.pending = ""

    def _line(self, row):
        while len(self.lines) <= row:
            self.lines.append([])
        if row >= self.top + self.rows:
            self.top = row - self.rows + 1
        return self.lines[row]

    def _put(self, char):
        if self.column >= self.columns:
            self.row, self.column = self.row + 1, 0
        line = self._line(self.row)
        line.extend(" " * (self.column + 1 - len(line)))
        line[self.column] = char
        self.column += 1

    def _erase_line(self, mode):
        line = self._line(self.row)
        if mode == 0:
            del line[self.column:]
        elif mode == 1:
            line[:self.column + 1] = " " * min(len(line), self.column + 1)
        else:
            line.clear()

    def _control(self, params, final):
        numbers = [int(p) if p else 0 for p in params.split(";")] if params else []
        first = numbers[0] if numbers else 0
        count = max(first, 1)
        if final in "Hf":
            self.row = self.top + max((numbers[0] if numbers else 1), 1) - 1
            self.column = max((numbers[1] if len(numbers) > 1 else 1), 1) - 1
            self._line(self.row)
        elif final == "A":
            self.row = max(self.top, self.row - count)
        elif final == "B":
            self.row += count
            self._line(self.row)
        elif final == "C":
            self.column = min(self.columns - 1, self.column + count)
        elif final == "D":
            self.column = max(0, self.column - count)
        elif final == "G":
            self.column = count - 1
        elif final == "d":
            self.row = self.top + count - 1
            self._line(self.row)
        elif final == "K":
            self._erase_line(first)
        elif final == "J":
            if first == 0:
                self._erase_line(0)
                del self.lines[self.row + 1:]
            elif first in (2, 3):
                for row in range(self.top, len(self.lines)):
                    self.lines[row] = []
        elif final == "X":
            line = self._line(self.row)
            for column in range(self.column, min(len(line), self.column + count)):
                line[column] = " "
        elif final == "P":
            del self._line(self.row)[self.column:self.column + count]
        # Colours, modes, cursor shape and the rest change nothing a reader of the text sees.

    def feed(self, text):
        text = OSC.sub("", self.pending + text)
        self.pending = ""
        i = 0
        while i < len(text):
            char = text[i]
            if char == "\x1b":
                match = CSI.match(text, i)
                if match:
                    if match.group(1) == "":
                        self._control(match.group(2), match.group(4))
                    i = match.end()
                    continue
                if i + 1 >= len(text) or (text[i + 1] in "[]" and "\x07" not in text[i:] and
                                          not re.search(r"[@-~]", text[i + 2:])):
                    self.pending = text[i:]  # a sequence cut in two by the read
                    return
                i += 2
                continue
            if char == "\r":
                self.column = 0
            elif char == "\n":
                self.row += 1
                self._line(self.row)
            elif char == "\b":
                self.column = max(0, self.column - 1)
            elif char == "\t":
                self.column = min(self.columns - 1, (self.column // 8 + 1) * 8)
            elif char >= " ":
                self._put(char)
            i += 1

    def text_lines(self):
        lines = ["".join(line).rstrip() for line in self.lines]
        while lines and not lines[-1]:
            lines.pop()
        return lines


class Console:
    """The program on a pseudo-terminal of ROWS x COLUMNS; use with "with"."""

    def __init__(self, argv, cwd, env):
        self.argv, self.cwd, self.env = argv, cwd, env
        self.screen = Screen()
        self.raw = []
        self.lock = threading.Lock()

    def __enter__(self):
        master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        self.master = master
        self.process = subprocess.Popen(self.argv, cwd=self.cwd, env={**self.env, "TERM": "xterm"}, stdin=slave,
                                        stdout=slave, stderr=slave, start_new_session=True)
        os.close(slave)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        return self

    def _read(self):
        decoder = codecs.getincrementaldecoder("utf-8")(errors="replace")
        while True:
            try:
                ready, _, _ = select.select([self.master], [], [], 0.5)
                if not ready:
                    if self.process.poll() is not None:
                        return
                    continue
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.raw.append(data)
                self.screen.feed(decoder.decode(data))

    def __exit__(self, *exc):
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, 15)
            self.process.wait(timeout=10)
        os.close(self.master)
        return False

    def lines(self):
        with self.lock:
            return self.screen.text_lines()

    def line_count(self):
        return len(self.lines())

    def raw_output(self):
        with self.lock:
            return b"".join(self.raw)

    def wait_until(self, condition, what, timeout=60):
        deadline = time.monotonic() + timeout
        while True:
            lines = self.lines()
            if condition(lines):
                return lines
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise Timeout(f"no {what} within {timeout} s; the screen shows {lines[-12:]!r}")
            time.sleep(0.1)

    def wait_for_prompt(self, timeout=120):
        lines = self.wait_until(lambda lines: lines and PROMPT.match(lines[-1]), "prompt", timeout)
        return lines[-1]

    def type_line(self, text):
        os.write(self.master, text.encode() + b"\r")
