"""The X11 back-end: the Linux program in a private X server, seen through AT-SPI.

Each test gets its own X server (Xvfb, -displayfd, -noreset), its own session bus and accessibility bus, its own
HOME and XDG folders, and starts the real program as a user would. Helpers act like a person (xdotool: mouse and
keys), read the clipboard from another process (xclip) and look at the program as a screen reader does (AT-SPI).

Waits poll for a condition with a time-out; nothing sleeps for a fixed time where a condition can be waited for.
Every helper process is started in its own process group and ended by that id when the test ends, pass or fail.
On failure a screenshot of the whole screen and the program's output are left in the test's temporary folder.
"""

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

from .checks import DEFAULT_TIMEOUT, TestFailure, check, log, wait_for
from .session import Session as SessionInterface

SCREEN = "1280x1024x24"
ATSPI_CALL_TIMEOUT_MS = 800  # libatspi's own defaults
ATSPI_STARTUP_TIMEOUT_MS = 15000
MOVE_SEEN = 16  # pixels across plus down, well over the 9 a drop-down list opened by a click wants to see moved


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XKeyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("root", ctypes.c_ulong),
                ("subwindow", ctypes.c_ulong), ("time", ctypes.c_ulong), ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("x_root", ctypes.c_int), ("y_root", ctypes.c_int), ("state", ctypes.c_uint),
                ("keycode", ctypes.c_uint), ("same_screen", ctypes.c_int)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("xkey", _XKeyEvent), ("pad", ctypes.c_long * 24)]


class _Display:
    """A connection of this process to an X server, through Xlib, for what xdotool cannot do."""

    def __init__(self, name):
        xlib = ctypes.CDLL("libX11.so.6")
        for function, restype, argtypes in (
                ("XOpenDisplay", ctypes.c_void_p, [ctypes.c_char_p]),
                ("XCloseDisplay", ctypes.c_int, [ctypes.c_void_p]),
                ("XFlush", ctypes.c_int, [ctypes.c_void_p]),
                ("XSync", ctypes.c_int, [ctypes.c_void_p, ctypes.c_int]),
                ("XInternAtom", ctypes.c_ulong, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]),
                ("XSendEvent", ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                              ctypes.POINTER(_XEvent)]),
                ("XDefaultRootWindow", ctypes.c_ulong, [ctypes.c_void_p]),
                ("XGetInputFocus", ctypes.c_int, [ctypes.c_void_p, ctypes.POINTER(ctypes.c_ulong),
                                                  ctypes.POINTER(ctypes.c_int)]),
                ("XStringToKeysym", ctypes.c_ulong, [ctypes.c_char_p]),
                ("XKeysymToKeycode", ctypes.c_ubyte, [ctypes.c_void_p, ctypes.c_ulong]),
                ("XGetImage", ctypes.c_void_p, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]),
                ("XGetPixel", ctypes.c_ulong, [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]),
                ("XDestroyImage", ctypes.c_int, [ctypes.c_void_p])):
            getattr(xlib, function).restype = restype
            getattr(xlib, function).argtypes = argtypes
        self.xlib = xlib
        self.name = name
        self.handle = None

    def __enter__(self):
        self.handle = self.xlib.XOpenDisplay(self.name.encode())
        check(self.handle, f"cannot open display {self.name}")
        return self

    def __exit__(self, *exc):
        self.xlib.XCloseDisplay(self.handle)
        return False

    def __getattr__(self, function):
        """Xlib's function of that name, the display given as its first argument."""
        call = getattr(self.xlib, function)
        return lambda *args: call(self.handle, *args)


def send_wm_delete_window(display_name, window):
    """Does what a window manager does when the user clicks a title bar's close box: sends the window the
    WM_PROTOCOLS client message WM_DELETE_WINDOW. Without a window manager nothing else can ask a window to close
    politely (xdotool's windowkill ends the whole client, and Alt+F4 is a window manager's key)."""
    with _Display(display_name) as x:
        event = _XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = x.XInternAtom(b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x.XInternAtom(b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        check(x.XSendEvent(window, 0, 0, ctypes.byref(event)), "XSendEvent failed")
        x.XFlush()


MODIFIER_MASKS = {"shift": 1 << 0, "ctrl": 1 << 2, "alt": 1 << 3}  # ShiftMask, ControlMask, Mod1Mask


def send_chord(display_name, chord):
    """Sends a chord such as "alt+h" to the window with the keyboard focus as one key pressed and released with its
    modifiers held in the events' state, as X tells a window of a key typed while a modifier is down, but without
    the modifier's own press and release (XSendEvent).

    Qt's accessibility bridge holds every key event back until the screen reader has answered it (or a tenth of a
    second has passed), then hands it to the window again, where it goes to whatever has the keyboard by then; a
    shortcut is matched before that, at once. xdotool presses a chord's keys a few milliseconds apart: when the
    screen reader answers the Alt press later than that, as on a loaded machine, the Alt press reaches the program
    after the letter has opened its menu, and an open menu closes on an Alt press (the screen reader says "left
    alt" and nothing of the menu). A person holds Alt down for longer than the bridge waits. Sent this way, the
    program takes the chord whole and the screen reader sees no Alt to answer."""
    *modifiers, key = chord.split("+")
    state = 0
    for modifier in modifiers:
        check(modifier.lower() in MODIFIER_MASKS, f"unknown modifier {modifier!r} in {chord!r}")
        state |= MODIFIER_MASKS[modifier.lower()]
    with _Display(display_name) as x:
        focus, revert = ctypes.c_ulong(), ctypes.c_int()
        x.XGetInputFocus(ctypes.byref(focus), ctypes.byref(revert))
        check(focus.value > 1, f"no window has the keyboard focus for {chord!r}")  # None is 0, PointerRoot 1
        keycode = x.XKeysymToKeycode(x.xlib.XStringToKeysym(key.encode()))
        check(keycode != 0, f"no key makes {key!r}")
        for kind, mask in ((2, 1 << 0), (3, 1 << 1)):  # KeyPress with KeyPressMask, KeyRelease with KeyReleaseMask
            event = _XEvent()
            event.xkey.type = kind
            event.xkey.window = focus.value
            event.xkey.root = x.XDefaultRootWindow()
            event.xkey.state = state
            event.xkey.keycode = keycode
            event.xkey.same_screen = 1
            check(x.XSendEvent(focus.value, 1, mask, ctypes.byref(event)), "XSendEvent failed")
        x.XSync(0)


def read_pixel(display_name, x, y):
    """The colour of one pixel of the root window as (red, green, blue), read straight from the X server: fast
    enough to catch a colour that lasts only a fraction of a second."""
    with _Display(display_name) as server:
        image = server.XGetImage(server.XDefaultRootWindow(), int(x), int(y), 1, 1, 0xFFFFFFFF, 2)
        check(image, f"cannot read the pixel at {x},{y}")
        value = server.xlib.XGetPixel(image, 0, 0)  # ZPixmap of the 24-bit TrueColor screen: 0xRRGGBB
        server.xlib.XDestroyImage(image)
    return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF


def _end_with_parent(signum=signal.SIGTERM):
    """Run in each child before exec: if the test itself is killed (a CTest time-out), the kernel ends its
    helpers too, although they run in process groups of their own."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signum, 0, 0, 0)


class Stopped(BaseException):
    """The test was told to stop; no handler that tolerates ordinary errors may swallow this."""


def _terminated(signum, frame):
    raise Stopped(f"the test was stopped by signal {signum}")


class Session(SessionInterface):
    """One test's private world: X server, buses, folders and the program under test."""

    backend = "x11"

    def __init__(self, binary, name, accessibility=True):
        self.binary = os.path.abspath(binary)
        self.name = name
        self.accessibility = accessibility
        self.tmp = None
        self.display = None
        self.env = None
        self.program = None
        self._helpers = []  # (label, Popen), each the leader of its own process group
        self._pyatspi = None
        self._logs = []
        self._cleanups = []  # run first when the test ends, the last added first

    # ----------------------------------------------------------------------------------------------- set-up
    def __enter__(self):
        signal.signal(signal.SIGTERM, _terminated)  # a stopped test still cleans up after itself
        check(os.access(self.binary, os.X_OK), f"not an executable: {self.binary}")
        self.tmp = tempfile.mkdtemp(prefix=f"bidtally-{self.name}-")
        log(f"test folder {self.tmp}")
        try:
            self._make_environment()
            self._start_x_server()
            if self.accessibility:
                self._start_buses()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def _make_environment(self):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("XDG_", "DBUS_", "QT_", "AT_SPI", "WAYLAND", "DISPLAY", "XAUTHORITY",
                                      "SESSION_MANAGER", "GTK_", "DESKTOP_"))}
        for sub in ("home", "runtime", "config", "cache", "data", "state"):
            os.makedirs(os.path.join(self.tmp, sub), mode=0o700)
        env.update({
            "HOME": os.path.join(self.tmp, "home"),
            "XDG_RUNTIME_DIR": os.path.join(self.tmp, "runtime"),
            "XDG_CONFIG_HOME": os.path.join(self.tmp, "config"),
            "XDG_CACHE_HOME": os.path.join(self.tmp, "cache"),
            "XDG_DATA_HOME": os.path.join(self.tmp, "data"),
            "XDG_STATE_HOME": os.path.join(self.tmp, "state"),
            "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "LANGUAGE": "en",
            "QT_QPA_PLATFORM": "xcb",
            "DBUS_SESSION_BUS_ADDRESS": "disabled:",
            "NO_AT_BRIDGE": "1",
        })
        self.env = env

    def _log_file(self, label):
        path = os.path.join(self.tmp, f"{label}.log")
        self._logs.append(path)
        return open(path, "wb")

    def start_window_manager(self, config=None):
        """Starts openbox on the session's screen and waits until it manages it. config is the text of an rc.xml
        (its key bindings, say); without one openbox runs with none."""
        path = "/dev/null"
        if config is not None:
            path = os.path.join(self.tmp, "openbox-rc.xml")
            with open(path, "w") as handle:
                handle.write(config)
        self._spawn("openbox", ["openbox", "--sm-disable", "--config-file", path])
        wait_for(lambda: self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check_rc=False)
                 .stdout.count("window id") > 0, "openbox to manage the screen", timeout=10)

    def focused_window(self):
        return self.run(["xdotool", "getwindowfocus"], check_rc=False).stdout.strip()

    def add_cleanup(self, cleanup):
        """cleanup() runs when the test ends, pass or fail, after the program and before the helpers are stopped."""
        self._cleanups.append(cleanup)

    def spawn(self, label, argv, **kwargs):
        """Starts a helper of the test (a window manager, a screen reader) in its own process group, its output in
        label.log; it is ended with its group when the test ends. end_signal is what the kernel sends it should
        the test be killed (SIGTERM unless given)."""
        return self._spawn(label, argv, **kwargs)

    def _spawn(self, label, argv, end_signal=signal.SIGTERM, **kwargs):
        with self._log_file(label) as out:
            process = subprocess.Popen(argv, env=kwargs.pop("env", self.env), cwd=self.tmp, stdin=subprocess.DEVNULL,
                                       stdout=kwargs.pop("stdout", out), stderr=out, start_new_session=True,
                                       preexec_fn=lambda: _end_with_parent(end_signal), **kwargs)
        self._helpers.append((label, process))
        return process

    def _spawn_for_line(self, label, argv, what, timeout=DEFAULT_TIMEOUT):
        """Starts a helper as _spawn does, with a pipe whose writing end argv(fd) hands it (Xvfb's display number,
        dbus-daemon's address), and returns the first line it writes there."""
        read_end, write_end = os.pipe()
        try:
            self._spawn(label, argv(write_end), pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            data = b""
            deadline = time.monotonic() + timeout
            while b"\n" not in data:
                remaining = deadline - time.monotonic()
                check(remaining > 0, f"timed out waiting for {what}")
                ready, _, _ = select.select([read_end], [], [], remaining)
                if ready:
                    chunk = os.read(read_end, 256)
                    check(chunk, f"{what}: the process closed its end without an answer")
                    data += chunk
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        return data.split(b"\n", 1)[0].decode().strip()

    def _start_x_server(self):
        number = self._spawn_for_line("xvfb", lambda fd: ["Xvfb", "-displayfd", str(fd), "-screen", "0", SCREEN,
                                                          "-nolisten", "tcp", "-noreset"],
                                      "the display number from Xvfb")
        self.display = f":{number}"
        self.env["DISPLAY"] = self.display
        wait_for(lambda: subprocess.run(["xdpyinfo"], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL).returncode == 0,
                 "xdpyinfo to answer on " + self.display)
        log(f"X server on {self.display}")

    def _start_buses(self):
        address = self._spawn_for_line("dbus", lambda fd: ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                                           f"--print-address={fd}"],
                                       "the session bus address")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        del self.env["NO_AT_BRIDGE"]
        self._spawn("at-spi-bus-launcher", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

        def a11y_bus_owned():
            answer = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                     "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                     "string:org.a11y.Bus"], env=self.env, capture_output=True, text=True)
            return answer.returncode == 0 and "boolean true" in answer.stdout
        wait_for(a11y_bus_owned, "org.a11y.Bus on the session bus")
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        # This process becomes the screen reader: its libatspi must find the same buses.
        os.environ["DISPLAY"] = self.display
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ.pop("NO_AT_BRIDGE", None)

    # ----------------------------------------------------------------------------------------------- tear-down
    def __exit__(self, exc_type, exc, tb):
        failed = exc_type is not None
        if failed and self.display:
            self.screenshot("failure.png")
        self._stop_program()
        for cleanup in reversed(self._cleanups):
            try:
                cleanup()
            except Exception:  # the rest of the tear-down must run all the same
                traceback.print_exc()
        self._cleanups.clear()
        for label, process in reversed(self._helpers):
            self._stop_group(label, process)
        self._helpers.clear()
        if failed:
            for path in self._logs:
                try:
                    with open(path, "rb") as handle:
                        text = handle.read()[-4000:].decode(errors="replace").strip()
                except OSError:
                    continue
                if text:
                    print(f"--- {os.path.basename(path)} (last lines) ---\n{text}", file=sys.stderr)
            print(f"test folder kept: {self.tmp}", file=sys.stderr)
        elif self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    @staticmethod
    def _stop_group(label, process):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                log(f"{label} ignored SIGTERM; killing it")
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait(timeout=5)
        else:
            # The leader is gone; anything it left in its group goes too.
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except (ProcessLookupError, PermissionError):
                pass

    def _stop_program(self):
        if self.program is not None and self.program.poll() is None:
            self.program.terminate()
            try:
                self.program.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait(timeout=5)

    # ----------------------------------------------------------------------------------------------- program
    def start_program(self):
        with self._log_file("bidtally") as out:
            self.program = subprocess.Popen([self.binary], env=self.env, cwd=self.tmp, stdin=subprocess.DEVNULL,
                                            stdout=out, stderr=out, start_new_session=True,
                                            preexec_fn=_end_with_parent)
        self.started_at = time.monotonic()
        log(f"started {os.path.basename(self.binary)} as pid {self.program.pid}")
        return self.program

    def wait_for_splash(self, what="the splash screen to be mapped", timeout=DEFAULT_TIMEOUT):
        """The mapped splash window (window type SPLASH: it has the program's name as title, like the main window)."""
        found = wait_for(lambda: [w for w in self.visible_windows() if self.window_type(w) == "SPLASH"], what, timeout)
        check(len(found) == 1, f"expected one splash window, found {len(found)}")
        return found[0]

    def start_past_splash(self):
        """Starts the program, clicks the splash screen away and returns the main window's id."""
        self.start_program()
        self.click_window_centre(self.wait_for_splash())
        return self.wait_for_window("Bidtally", "NORMAL")

    def check_running(self):
        check(self.program.poll() is None, f"the program ended unexpectedly with exit code {self.program.returncode}")

    def wait_for_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure(f"the program did not end within {timeout:.0f} s")

    # ----------------------------------------------------------------------------------------------- X windows
    def run(self, argv, timeout=DEFAULT_TIMEOUT, check_rc=True):
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=timeout)
        if check_rc and result.returncode != 0:
            raise TestFailure(f"{' '.join(argv)} failed ({result.returncode}): {result.stderr.strip()}")
        return result

    def xdotool(self, *args, check_rc=True):
        return self.run(["xdotool", *map(str, args)], check_rc=check_rc).stdout

    def visible_windows(self):
        """The program's mapped top-level windows as {window id: WM_NAME}."""
        self.check_running()
        out = self.xdotool("search", "--all", "--onlyvisible", "--pid", self.program.pid, "--name", "", check_rc=False)
        windows = {}
        for line in out.split():
            wid = int(line)
            name = self.run(["xdotool", "getwindowname", str(wid)], check_rc=False)
            if name.returncode == 0:
                windows[wid] = name.stdout.rstrip("\n")
        return windows

    def window_type(self, wid):
        out = self.run(["xprop", "-id", str(wid), "_NET_WM_WINDOW_TYPE"], check_rc=False).stdout
        match = re.search(r"_NET_WM_WINDOW_TYPE_(\w+)", out)
        return match.group(1) if match else None

    def is_popup(self, wid):
        """Menus and drop-down lists are override-redirect windows (Qt gives some of them the NORMAL type)."""
        out = self.run(["xwininfo", "-id", str(wid)], check_rc=False).stdout
        return "Override Redirect State: yes" in out and self.window_type(wid) != "TOOLTIP"

    def windows_named(self, title, kind=None):
        """Mapped windows of the program whose WM_NAME is exactly title and, if given, whose window type is kind.
        Popups are left out: Qt names them after the application too."""
        found = []
        for wid, name in self.visible_windows().items():
            if name == title and (kind is None or self.window_type(wid) == kind) and not self.is_popup(wid):
                found.append(wid)
        return found

    def wait_for_window(self, title, kind=None, timeout=DEFAULT_TIMEOUT):
        found = wait_for(lambda: self.windows_named(title, kind), f"a window titled {title!r}", timeout)
        check(len(found) == 1, f"expected one window titled {title!r}, found {len(found)}")
        return found[0]

    def wait_until_unmapped(self, wid, what, timeout=DEFAULT_TIMEOUT):
        wait_for(lambda: wid not in self.visible_windows(), f"{what} to close", timeout)

    def popups(self, known=()):
        """Mapped menus and drop-down lists of the program, leaving out the windows in known."""
        return [wid for wid in self.visible_windows() if wid not in known and self.is_popup(wid)]

    def wait_for_popup(self, known=(), timeout=DEFAULT_TIMEOUT):
        return wait_for(lambda: self.popups(known), "a popup (menu or list) to open", timeout)[0]

    def geometry(self, wid):
        out = self.xdotool("getwindowgeometry", "--shell", wid)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def focus(self, wid):
        """Gives the window the X keyboard focus: with no window manager, typed keys are lost otherwise."""
        self.xdotool("windowfocus", "--sync", wid)

    def key(self, *keys):
        self.xdotool("key", "--delay", "40", *keys)

    def open_menu(self, chord, window=None, timeout=DEFAULT_TIMEOUT):
        """Opens a menu of the menu bar from the keyboard (a chord such as "alt+f") and returns the menu's window once
        it is mapped. The chord goes to window, given the keyboard first (with no window manager nothing else gives
        it), or, without one, to whatever has the keyboard."""
        if window is not None:
            self.focus(window)
        known = set(self.visible_windows())
        self.key(chord)
        return self.wait_for_popup(known, timeout=timeout)

    def exit_from_file_menu(self, window=None, timeout=DEFAULT_TIMEOUT):
        """File, Exit from the keyboard: Alt+F opens the menu, X is Exit's access key. Returns the exit code."""
        self.open_menu("alt+f", window)
        self.key("x")
        return self.wait_for_exit(timeout)

    def chord(self, chord):
        """A chord such as "alt+h" that the program alone takes: see send_chord."""
        send_chord(self.display, chord)

    def type_text(self, text):
        self.xdotool("type", "--delay", "30", "--", text)

    def move_to(self, x, y):
        self.xdotool("mousemove", "--sync", int(x), int(y))

    def click(self, x, y, repeat=1):
        x, y = int(x), int(y)
        # Arrive with a real move of a few pixels: popups ignore a click that was not preceded by a move.
        self.xdotool("mousemove", "--sync", x + 12, y + 12)
        self.xdotool("mousemove", "--sync", x, y)
        self.xdotool("click", "--repeat", repeat, "--delay", "120", 1)

    def click_window_centre(self, wid):
        x, y, w, h = self.geometry(wid)
        self.click(x + w // 2, y + h // 2)

    def screenshot(self, filename):
        path = os.path.join(self.tmp, filename)
        result = subprocess.run(["import", "-window", "root", path], env=self.env, capture_output=True, timeout=30)
        if result.returncode == 0:
            print(f"screenshot: {path}", file=sys.stderr)
        return path

    def pixel(self, x, y):
        return read_pixel(self.display, x, y)

    def close_window(self, wid):
        send_wm_delete_window(self.display, wid)

    # ----------------------------------------------------------------------------------------------- clipboard
    def clipboard(self):
        """The clipboard's text as another program sees it, or None when nobody owns the clipboard."""
        try:
            result = subprocess.run(["timeout", "5", "xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                                    env=self.env, capture_output=True, timeout=10)
        except subprocess.TimeoutExpired:
            return None
        if result.returncode != 0:
            return None
        return result.stdout.decode("utf-8")

    def wait_for_clipboard(self, expected, timeout=DEFAULT_TIMEOUT):
        """Waits until the clipboard holds exactly expected; reports what it held last if it never does."""
        seen = []

        def holds():
            text = self.clipboard()
            seen.append(text)
            return text == expected
        try:
            wait_for(holds, f"the clipboard to hold {expected!r}", timeout)
        except TestFailure:
            raise TestFailure(f"the clipboard never held\n  {expected!r}\nlast seen\n  {seen[-1]!r}")
        return time.monotonic()

    # ----------------------------------------------------------------------------------------------- interface
    # The operations of the session interface (session.py) that the methods above do not offer by those names.
    @property
    def folder(self):
        return self.tmp

    def program_output(self):
        try:
            with open(os.path.join(self.tmp, "bidtally.log"), "rb") as handle:
                return handle.read().decode(errors="replace")
        except OSError:
            return ""

    def save_screenshot(self, filename):
        return self.screenshot(filename)

    def send_keys(self, *keys):
        self.key(*keys)

    def click_at(self, x, y, repeat=1):
        self.click(x, y, repeat=repeat)

    def point_at(self, x, y):
        self.move_to(x, y)

    def find_widget(self, name, roles=None, within=None, timeout=DEFAULT_TIMEOUT):
        return self.find(within if within is not None else self.main_frame(), roles, name, timeout)

    def accessible_name(self, widget):
        widget.clear_cache()
        return widget.name

    # ----------------------------------------------------------------------------------------------- AT-SPI
    @property
    def atspi(self):
        check(self.accessibility, "this session runs without the accessibility bus")
        if self._pyatspi is None:
            import pyatspi  # only now: it must see this session's DISPLAY and bus
            self._pyatspi = pyatspi
        return self._pyatspi

    def application(self, timeout=DEFAULT_TIMEOUT):
        pid = self.program.pid

        def find():
            self.check_running()
            desktop = self.atspi.Registry.getDesktop(0)
            desktop.clear_cache()
            for index in range(desktop.childCount):
                app = desktop.getChildAtIndex(index)
                if app is not None and app.get_process_id() == pid:
                    return app
            return None
        return wait_for(find, "the program on the AT-SPI desktop", timeout)

    def top_levels(self):
        app = self.application()
        app.clear_cache()
        return [app.getChildAtIndex(i) for i in range(app.childCount)]

    @staticmethod
    def _matches(acc, roles, name):
        try:
            if roles and acc.getRoleName() not in roles:
                return False
            if name is None:
                return True
            text = acc.name or ""
            return bool(name.fullmatch(text)) if isinstance(name, re.Pattern) else text == name
        except Exception:
            return False

    def find_all(self, root, roles=None, name=None, showing_only=True):
        """Descendants of root with one of the given role names and the given accessible name (text or pattern),
        depth first in tree order. Hidden controls are left out unless showing_only is False.

        Every question is a round trip to the program, so the walk skips what cannot hold a match: the rows of
        lists and drop-down lists unless rows are looked for."""
        if isinstance(roles, str):
            roles = {roles}
        skip_rows = roles is not None and "list item" not in roles
        root.clear_cache()  # recursive: names, states and children are asked afresh
        found = []
        stack = [(root, None)]
        while stack:
            acc, role = stack.pop()
            try:
                role = role or acc.getRoleName()
                if acc is not root and (roles is None or role in roles) and self._matches(acc, None, name):
                    found.append(acc)
                if skip_rows and acc is not root and role in ("list", "combo box"):
                    continue
                children = [acc.getChildAtIndex(i) for i in range(acc.childCount)]
            except Exception:
                continue
            for child in reversed(children):
                if child is None or (showing_only and not self.is_showing(child)):
                    continue
                stack.append((child, None))
        return found

    def find(self, root, roles=None, name=None, timeout=DEFAULT_TIMEOUT, what=None, showing_only=True):
        """The first of find_all's hits, once there is one. A failure names what (the widget, as a person calls it)
        and what was looked for: the roles and the name."""
        shown = f"/{name.pattern}/" if isinstance(name, re.Pattern) else repr(name)
        looked_for = f"{'/'.join(sorted(roles)) if isinstance(roles, set) else roles} named {shown}"
        what = f"{what} ({looked_for})" if what and name is not None else (what or looked_for)

        def one():
            hits = self.find_all(root, roles, name, showing_only)
            return hits[0] if hits else None
        return wait_for(one, what, timeout)

    def window(self, roles, name, timeout=DEFAULT_TIMEOUT):
        """A top-level window of the program (frame, dialog, alert, window) with that accessible name."""
        if isinstance(roles, str):
            roles = {roles}

        def one():
            for acc in self.top_levels():
                if self._matches(acc, roles, name) and self.is_showing(acc):
                    return acc
            return None
        return wait_for(one, f"top-level {roles} named {name!r}", timeout)

    def main_frame(self):
        return self.window({"frame"}, "Bidtally")

    def splash_accessible(self):
        return self.window({"dialog", "window"}, "Bidtally")

    def is_showing(self, acc):
        try:
            acc.clear_cache()  # libatspi keeps states it has seen; this process runs no loop to hear of changes
            return acc.getState().contains(self.atspi.STATE_SHOWING)
        except Exception:
            return False

    def has_state(self, acc, state):
        acc.clear_cache()
        return acc.getState().contains(state)

    def extents(self, acc):
        """Where acc is on the screen, in the screen's pixels: Qt gives AT-SPI its device-independent pixels, so on
        a scaled screen (QT_SCALE_FACTOR) they are scaled here to where xdotool must click."""
        box = acc.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        scale = float(self.env.get("QT_SCALE_FACTOR", "1"))
        return (round(box.x * scale), round(box.y * scale), round(box.width * scale), round(box.height * scale))

    def centre(self, acc):
        x, y, w, h = self.extents(acc)
        check(w > 0 and h > 0, f"{acc.getRoleName()} {acc.name!r} has no area on screen")
        return x + w // 2, y + h // 2

    def click_accessible(self, acc, repeat=1):
        self.click(*self.centre(acc), repeat=repeat)

    def press(self, acc, opens_modal=False, action_names=("Press", "press", "click", "activate")):
        """A screen reader's "press": the control's own action, no mouse or key involved.

        Qt answers the press of a menu item only when the item's command has returned, and a command that opens a
        modal dialog returns when the dialog has closed. For such a press (opens_modal) the call is given a short
        reply time-out, and the missing answer is expected: the test then waits for the dialog itself."""
        action = acc.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        wanted = next((n for n in action_names if n in names), None)
        check(wanted is not None, f"{acc.getRoleName()} {acc.name!r} offers no press action (has {names})")
        if not opens_modal:
            check(action.doAction(names.index(wanted)), f"the press on {acc.name!r} was refused")
            return
        from gi.repository import GLib
        self.atspi.setTimeout(1000, 1000)
        try:
            action.doAction(names.index(wanted))
        except GLib.Error as error:
            if "reply" not in str(error).lower() and "timeout" not in str(error).lower():
                raise
        finally:
            self.atspi.setTimeout(ATSPI_CALL_TIMEOUT_MS, ATSPI_STARTUP_TIMEOUT_MS)

    def pick_with_mouse(self, combo, entry_text, open_with_action=False):
        """Opens a drop-down list with a click (or, as a screen reader does, with the list's own action) and clicks
        one of its entries. AT-SPI gives each entry's place while the list is open; it cannot pick an entry."""
        known = set(self.visible_windows())
        opened_at = None
        if open_with_action:
            self.press(combo, action_names=("ShowMenu", "Press"))
        else:
            opened_at = self.centre(combo)
            self.click(*opened_at)
        popup = self.wait_for_popup(known)
        x, y, w, h = self.geometry(popup)
        entry = self.find(combo, {"list item"}, entry_text, what=f"the entry {entry_text!r} in the open list")
        # An entry's width as Qt reports it can run past the list: take its row, and the list's middle.
        ex, ey, ew, eh = self.extents(entry)
        row = ey + eh // 2
        check(eh > 0 and y <= row < y + h,
              f"entry {entry_text!r} at {ex},{ey} {ew}x{eh} lies outside the open list at {x},{y} {w}x{h}")
        column = x + w // 2
        if opened_at is not None:
            # A list opened by a click ignores a click made within a double-click time of it unless it has seen
            # the pointer more than 9 pixels (across plus down) from where it was opened, as a person's pointer is.
            # Of the moves before a click Qt may see only the last, moves that follow each other being merged, so
            # the click itself lands that far away: aside on its row when the entry lies over the box, as the
            # current one does.
            def away(point_x):
                return abs(point_x - opened_at[0]) + abs(row - opened_at[1])
            if away(column) < MOVE_SEEN:
                column = max((x + 4, x + w - 5), key=away)
            check(away(column) >= MOVE_SEEN, f"no place on the row of entry {entry_text!r} at {ex},{ey} {ew}x{eh} "
                                             f"lies {MOVE_SEEN} pixels from the click that opened the list")
        self.click(column, row)
        self.wait_until_unmapped(popup, "the drop-down list")
        wait_for(lambda: (combo.clear_cache(), combo.name)[1] == entry_text,
                 f"the drop-down list to show {entry_text!r}", timeout=5)

    def bag_list(self, frame, team, score_box):
        """The bag list of a team. Qt names a drop-down list after its current text on Linux, so when the accessible
        name is not exposed the list is the drop-down on the score box's row nearest to its right."""
        named = self.find_all(frame, {"combo box"}, f"{team} team bags")
        if named:
            return named[0]
        sx, sy, sw, sh = self.extents(score_box)
        beside = []
        for combo in self.find_all(frame, {"combo box"}):
            x, y, w, h = self.extents(combo)
            if x >= sx + sw and abs((y + h // 2) - (sy + sh // 2)) <= sh:
                beside.append((x, combo))
        check(beside, f"no bag list to the right of the {team} score box")
        return min(beside, key=lambda pair: pair[0])[1]

    def labels_of(self, acc):
        """The names of the labels that label acc (its labelled-by relation), which a screen reader reads for it."""
        import pyatspi
        names = []
        for relation in acc.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
        return names

    def rows(self, listbox):
        return [item.name for item in self.find_all(listbox, {"list item"}, showing_only=False)]

    def text_of(self, acc):
        text = acc.queryText()
        return text.getText(0, text.characterCount)

    def set_text(self, acc, value):
        acc.queryEditableText().setTextContents(value)


def main(test, accessibility=True, argv=None, name=None):
    """Runs test(session, args) in a fresh session; exit code 0 on success, 1 on failure."""
    import argparse
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--vorn-info-address", default="https://www.example.org/vorn-duruvi/")
    args = parser.parse_args(argv)
    name = name or os.path.splitext(os.path.basename(sys.argv[0]))[0]
    began = time.monotonic()
    try:
        with Session(args.binary, name, accessibility) as session:
            test(session, args)
    except (Exception, Stopped):
        traceback.print_exc()
        log(f"FAIL after {time.monotonic() - began:.1f} s")
        return 1
    log(f"PASS in {time.monotonic() - began:.1f} s")
    return 0
