"""The Windows program in a private X server, as a person on Windows would meet it: a Wine prefix of the test's
own (a copy of the build tree's template prefix, which wineboot set up once: tests/windows/wine-run.sh), every
Windows program of it shown in one Wine virtual desktop (the Windows side's screen, one X window), input sent with
xdotool and the clipboard read with xclip (Wine hands the Windows clipboard to X11's CLIPBOARD selection).

Builds on the X11 back-end (x11.py): its X server, private folders, helper processes,
clipboard, screenshots and waits. Qt draws its widgets itself, so the windows are found with wintool.exe (their
titles and places on the Windows side) and the controls in them from the designed layout.
"""

import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

from . import x11
from .checks import DEFAULT_TIMEOUT, TestFailure, check, log, wait_for

# Makes the prefixes of the Windows tests.
WINE_RUN = Path(__file__).resolve().parents[2] / "windows" / "wine-run.sh"
DESKTOP = "tests"
DESKTOP_SIZE = "1280x1024"
TWIPS_PER_PIXEL = 15  # at 96 dots per inch, Wine's default
# Wine's bitmap MS Sans Serif, for 96 dots per inch and for more (Debian's fonts-wine), as Windows has its own.
WINDOWS_FONTS = [Path("/usr/share/wine/fonts") / face for face in ("sserife.fon", "sseriff.fon")]


class Window:
    """A visible top-level window of the Wine desktop, as wintool lists it (desktop coordinates)."""

    def __init__(self, line):
        fields, _, self.title = line.partition(" | ")
        parts = fields.split()
        self.handle, self.pid = int(parts[0]), int(parts[1])
        self.left, self.top, self.right, self.bottom = map(int, parts[2:6])
        self.client_left, self.client_top, self.client_width, self.client_height = map(int, parts[6:10])
        self.kind = " ".join(parts[10:])

    @property
    def framed(self):
        return (self.right - self.left, self.bottom - self.top) != (self.client_width, self.client_height)

    def __repr__(self):
        return (f"<{self.kind} {self.title!r} at {self.left},{self.top} {self.right - self.left}x"
                f"{self.bottom - self.top}, client {self.client_width}x{self.client_height}>")


# The kinds of a Windows button (its style's BS_TYPEMASK bits), and of a static control (SS_TYPEMASK).
BUTTON_KINDS = {0: "push", 1: "push", 2: "check", 3: "check", 4: "radio", 5: "check", 6: "check", 7: "group",
                9: "radio"}
BS_TYPEMASK, SS_TYPEMASK, SS_NOPREFIX, SS_BITMAP = 0xF, 0x1F, 0x80, 0xE
SS_TEXT = (0, 1, 2, 0xB, 0xC)  # left, centred, right, simple, left without word wrap
WS_DISABLED = 0x08000000


class Control:
    """A control that Windows draws in a window of the Wine desktop (a wizard's, a message box's), as
    `wintool --controls` lists it: its rectangle in desktop coordinates, style, tick and text."""

    def __init__(self, line):
        fields, _, self.text = line.partition(" | ")
        parts = fields.split()
        self.handle = int(parts[0])
        self.left, self.top, self.right, self.bottom = map(int, parts[1:5])
        self.style, self.checked, self.kind = int(parts[5], 16), parts[6] == "1", parts[7]

    @property
    def button(self):
        """"push", "check", "radio" or "group" for a button, None for any other control."""
        return BUTTON_KINDS.get(self.style & BS_TYPEMASK) if self.kind == "Button" else None

    @property
    def label(self):
        """A static control that shows a text."""
        return self.kind == "Static" and self.style & SS_TYPEMASK in SS_TEXT and bool(self.text.strip())

    @property
    def bitmap(self):
        """A static control that shows a picture."""
        return self.kind == "Static" and self.style & SS_TYPEMASK == SS_BITMAP

    @property
    def enabled(self):
        return not self.style & WS_DISABLED

    @property
    def marks_keys(self):
        """Whether an "&" in the text marks an access key: in buttons, and in labels without SS_NOPREFIX."""
        return self.kind == "Button" or (self.label and not self.style & SS_NOPREFIX)

    @property
    def shown(self):
        """The text as the control shows it: without the "&" that marks an access key, its lines joined."""
        text = self.text.replace("&&", "\0").replace("&", "") if self.marks_keys else self.text
        return " ".join(text.replace("\0", "&").split())

    @property
    def access_key(self):
        """The letter that Alt and it press, lower case; None without one."""
        match = re.search(r"&([^&\s])", self.text.replace("&&", "")) if self.marks_keys else None
        return match.group(1).lower() if match else None

    @property
    def width(self):
        return self.right - self.left

    @property
    def height(self):
        return self.bottom - self.top

    def __repr__(self):
        return f"<{self.kind} {self.shown!r} at {self.left},{self.top} {self.width}x{self.height}>"


class WineSession(x11.Session):
    def __init__(self, exe, wintool, name):
        super().__init__(exe, name, accessibility=False)
        self.wintool = os.path.abspath(wintool)
        self.desktop_window = None

    def __enter__(self):
        super().__enter__()
        try:
            self._make_prefix()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def _make_prefix(self):
        prefix = os.path.join(self.tmp, "wine-prefix")
        # No Mono, no Gecko, and none of the Linux menu entries that Wine makes for Windows shortcuts.
        self.env.update({"WINEPREFIX": prefix, "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree=;mshtml=;winemenubuilder.exe=d"})
        self.env.pop("QT_QPA_PLATFORM", None)  # the Windows program has its own platform
        # Whatever happens, no Wine process of this prefix outlives the test.
        self.add_cleanup(lambda: subprocess.run(["wineserver", "-k"], env=self.env, timeout=30,
                                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        started = time.monotonic()
        # The prefix as wineboot leaves it, without the harness's settings (a test makes its own): a copy of the
        # template prefix of the build tree that the program lies in, which is made first if there is none yet.
        self.wine([str(WINE_RUN), "--make-bare-prefix", self.binary, prefix], timeout=240)
        # Every program of the prefix runs in one virtual desktop of the screen's size.
        self.wine(["wine", "reg", "add", r"HKCU\Software\Wine\Explorer", "/v", "Desktop", "/d", DESKTOP, "/f"],
                  attempts=5)
        self.wine(["wine", "reg", "add", r"HKCU\Software\Wine\Explorer\Desktops", "/v", DESKTOP, "/d",
                   DESKTOP_SIZE, "/f"], attempts=5)
        log(f"Wine prefix {prefix} set up in {time.monotonic() - started:.1f} s")

    def wine(self, argv, timeout=120, check_rc=True, attempts=1):
        """Runs a Wine command of the test's prefix to its end; returns its standard output. A command that may
        run again (a setting of the prefix's) is given attempts: on a busy machine Wine's first program of a
        prefix was seen to end with exit code 1 and no word once in a while (as wine-run.sh finds too)."""
        for attempt in range(1, attempts + 1):
            result = subprocess.run(argv, env=self.env, cwd=self.tmp, capture_output=True, text=True,
                                    timeout=timeout)
            if not check_rc or result.returncode == 0:
                return result.stdout
            if attempt < attempts:
                log(f"{' '.join(argv)} failed ({result.returncode}) on attempt {attempt}: tried again")
                time.sleep(1)
        raise TestFailure(f"{' '.join(argv)} failed ({result.returncode}): {result.stderr.strip()}")

    def start_program(self, argv=None):
        with self._log_file("bidtally") as out:
            self.program = subprocess.Popen(["wine", *(argv or [self.binary])], env=self.env, cwd=self.tmp,
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=out,
                                            start_new_session=True, preexec_fn=x11._end_with_parent)
        self.started_at = time.monotonic()
        log(f"started {' '.join(argv or [os.path.basename(self.binary)])} under Wine as pid {self.program.pid}")
        self.desktop_window = wait_for(self._find_desktop, "Wine's virtual desktop on the X screen", timeout=60)
        return self.program

    def since_start(self):
        return time.monotonic() - self.started_at

    def _find_desktop(self):
        out = self.run(["xdotool", "search", "--onlyvisible", "--name", "Wine desktop"], check_rc=False).stdout
        found = [int(line) for line in out.split()]
        return found[0] if found else None

    # ------------------------------------------------------------------------------------------- Windows side
    def windows(self):
        """The visible top-level windows of the Wine desktop."""
        self.check_running()
        out = self.wine(["wine", self.wintool], timeout=60)
        return [Window(line) for line in out.splitlines() if " | " in line]

    def wait_for_windows_window(self, title, framed=None, timeout=DEFAULT_TIMEOUT * 3):
        def found():
            matches = [w for w in self.windows() if w.title == title and (framed is None or w.framed == framed)]
            return matches[0] if len(matches) == 1 else None
        return wait_for(found, f"the window {title!r}" + ("" if framed is None else f" (framed {framed})"),
                        timeout, interval=0.3)

    def wait_until_gone(self, title, framed=None, timeout=DEFAULT_TIMEOUT * 3):
        wait_for(lambda: not [w for w in self.windows() if w.title == title and (framed is None or w.framed == framed)],
                 f"the window {title!r} to close", timeout, interval=0.3)

    def to_screen(self, x, y):
        """X screen coordinates of a point of the Wine desktop."""
        dx, dy, _, _ = self.geometry(self.desktop_window)
        return dx + x, dy + y

    def click_at(self, x, y, repeat=1):
        """A click at a point of the Wine desktop."""
        self.click(*self.to_screen(x, y), repeat=repeat)

    def focus_desktop(self):
        """The X keyboard focus on the virtual desktop: Wine passes the keys on to its active window."""
        self.focus(self.desktop_window)

    def keys(self, *keys):
        self.focus_desktop()
        self.key(*keys)

    def type_keys(self, text):
        self.type_text(text)

    # ------------------------------------------------------------------------------------------- interface
    # The session interface (session.py) on the Windows side: windows by their Windows titles, keys and text to
    # the desktop's active window, points of the Wine desktop. Qt draws its widgets itself and this back-end runs
    # without an accessibility bus: it finds no control by its name.
    backend = "wine"

    def wait_for_window(self, title, framed=None, timeout=DEFAULT_TIMEOUT * 3):
        return self.wait_for_windows_window(title, framed=framed, timeout=timeout)

    def find_widget(self, name, roles=None, within=None, timeout=DEFAULT_TIMEOUT):
        self._unsupported(f"find a control by its accessible name ({name!r})")

    def accessible_name(self, widget):
        self._unsupported("read accessible names")

    def send_keys(self, *keys):
        self.keys(*keys)

    def type_text(self, text):
        self.focus_desktop()
        super().type_text(text)

    def point_at(self, x, y):
        self.move_to(*self.to_screen(x, y))

    def column(self, x, top, bottom):
        """The colours of the desktop's pixels from (x, top) down to (x, bottom)."""
        sx, sy = self.to_screen(x, top)
        return [self.pixel(sx, sy + i) for i in range(bottom - top)]

    # ------------------------------------------------------------------------------------- the prefix's Windows
    def use_windows_fonts(self):
        """Puts Windows' bitmap MS Sans Serif into the prefix's font folder, where Windows keeps it."""
        folder = Path(self.env["WINEPREFIX"]) / "drive_c" / "windows" / "Fonts"
        for face in WINDOWS_FONTS:
            check(face.is_file(), f"{face} is missing (Debian package fonts-wine)")
            shutil.copy(face, folder)
        log(f"Windows' bitmap MS Sans Serif in {folder}")

    def set_dpi(self, dpi):
        """Windows' display setting, in dots per inch, for the programs started after it."""
        self.wine(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                   str(dpi), "/f"])

    def hold_desktop(self):
        """Keeps a Windows program of the prefix running until the test ends (envrun.exe --hold, beside wintool),
        so that the Wine desktop, and the X window of it that the keys go to, stays up between the programs that
        a test runs one after the other."""
        self.spawn("desktop", ["wine", str(Path(self.wintool).with_name("envrun.exe")), "--hold"])

    def run_windows_program(self, argv, timeout=120):
        """Runs a Wine command (["wine", program, arguments...]) of the test's prefix to its end, its output in a
        log of the test's folder; returns its exit code."""
        label = re.sub(r"\W+", "-", re.split(r"[\\/]", argv[1])[-1] if len(argv) > 1 else argv[0])
        with self._log_file(label) as out:
            return subprocess.run(argv, env=self.env, cwd=self.tmp, stdin=subprocess.DEVNULL, stdout=out,
                                  stderr=out, timeout=timeout).returncode

    def start_windows_program(self, argv, label):
        """Starts a Wine command with windows of its own, its output in label.log, and finds the Wine desktop
        (again: the one before may have closed with the last program); returns its process."""
        with self._log_file(label) as out:
            process = subprocess.Popen(argv, env=self.env, cwd=self.tmp, stdin=subprocess.DEVNULL, stdout=out,
                                       stderr=out)
        self.desktop_window = wait_for(self._find_desktop, "Wine's virtual desktop on the X screen", timeout=60)
        return process

    def windows_titled(self, title):
        """The visible top-level windows of the Wine desktop with this title, whoever runs them (a title's blanks
        at either end do not count: NSIS ends its captions with one)."""
        out = self.wine(["wine", self.wintool], timeout=60)
        return [w for w in (Window(line) for line in out.splitlines() if " | " in line)
                if w.title.strip() == title.strip()]

    def controls(self, window):
        """The visible controls that Windows draws in the window (a Window of windows_titled), as Control."""
        out = self.wine(["wine", self.wintool, "--controls", str(window.handle)], timeout=60)
        return [Control(line) for line in out.splitlines() if " | " in line]

    def screenshot_window(self, window, path):
        """A picture of one window of the Wine desktop (its outer rectangle), as PNG."""
        full = self.screenshot("shot-" + os.path.basename(path))
        x, y = self.to_screen(window.left, window.top)
        subprocess.run(["convert", full, "-crop", f"{window.right - window.left}x{window.bottom - window.top}+{x}+{y}",
                        "+repage", "-strip", path], check=True, timeout=60)
        return path


def main(test, name):
    """Runs test(session, arguments) with WineSession(EXE, WINTOOL) for: script EXE WINTOOL [arguments...]."""
    exe, wintool, arguments = sys.argv[1], sys.argv[2], sys.argv[3:]
    try:
        with WineSession(exe, wintool, name) as session:
            test(session, arguments)
    except TestFailure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print(f"{name}: passed")
    return 0
