"""The one session interface of the driver: what a test can ask of the program wherever it runs. Each back-end
(x11.Session, wine.WineSession, browser.BrowserSession) offers these operations under these names, besides its own
(AT-SPI trees, Wine's window list, what a canvas draws), which a test of that back-end alone may use.

A session is a context manager: entered, it has set up the test's private world (an X server and buses, a Wine
prefix, a web server and a browser profile) and a folder of the test's own; left, it has ended the program and
every helper it started, by their process ids. Left because of a failure, it first keeps a screenshot
(failure.png) and the program's output in that folder, says where the folder is and leaves it there; after a
pass the folder is removed.

Keys are named as X names them, the same for every back-end: a key is a keysym ("Return", "Tab", "Escape",
"space", "Down", "Home", "F1", "a", "7") and a chord joins modifiers to it with "+" ("ctrl+c", "shift+Tab",
"alt+f"). Points are pixels of the surface the back-end shows the program on: the X screen (x11), the Wine desktop
(wine), the page's canvas (browser).

A handle (of a window, of a widget) is whatever the back-end finds and hands back, to be given back to it.
"""

import abc

from .checks import DEFAULT_TIMEOUT, TestFailure


class Unsupported(TestFailure):
    """Asked of a back-end that has no way to do it (an accessible name of a Wine window, say)."""


class Session(abc.ABC):
    """The operations every back-end offers; see the module's text for keys, points and handles."""

    backend = "abstract"

    def _unsupported(self, what):
        raise Unsupported(f"the {self.backend} back-end cannot {what}")

    # ------------------------------------------------------------------------------------------------ life
    @abc.abstractmethod
    def __enter__(self):
        """Sets up the test's world and folder; returns the session."""

    @abc.abstractmethod
    def __exit__(self, exc_type, exc, tb):
        """Ends the program and every helper; on a failure (exc_type set) keeps a screenshot, the output and the
        folder. Never swallows the failure."""

    @property
    @abc.abstractmethod
    def folder(self):
        """The test's own folder: its screenshots and logs, kept on failure."""

    @abc.abstractmethod
    def add_cleanup(self, cleanup):
        """cleanup() runs when the session ends, pass or fail, the last added first."""

    @abc.abstractmethod
    def start_program(self):
        """Starts the program as a person does (its splash screen comes first)."""

    @abc.abstractmethod
    def check_running(self):
        """Fails, saying how it ended, when the program is no longer running."""

    @abc.abstractmethod
    def wait_for_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits until the program has ended; returns its exit code (None where the back-end has none)."""

    @abc.abstractmethod
    def program_output(self):
        """What the program has written so far (its standard output and error, or the page's console), as text."""

    # ------------------------------------------------------------------------------------------------ looking
    def wait_for_window(self, title, timeout=DEFAULT_TIMEOUT):
        """The handle of the one top-level window with that title, once it is shown."""
        self._unsupported(f"find a window by its title ({title!r})")

    def find_widget(self, name, roles=None, within=None, timeout=DEFAULT_TIMEOUT):
        """The handle of a control with that accessible name (text, or a compiled pattern) and one of the roles,
        in the window within (the main window when None), once it is shown."""
        self._unsupported(f"find a control by its accessible name ({name!r})")

    def accessible_name(self, widget):
        """The accessible name of the control as a screen reader reads it now."""
        self._unsupported("read accessible names")

    @abc.abstractmethod
    def save_screenshot(self, filename):
        """A picture of what the program shows, as PNG in the session's folder; returns its path."""

    # ------------------------------------------------------------------------------------------------ hands
    @abc.abstractmethod
    def send_keys(self, *keys):
        """Presses and releases each key or chord in turn, to whatever has the keyboard."""

    @abc.abstractmethod
    def type_text(self, text):
        """Types the text, character by character, to whatever has the keyboard."""

    @abc.abstractmethod
    def click_at(self, x, y, repeat=1):
        """Clicks the left button at that point (twice for a double-click)."""

    @abc.abstractmethod
    def point_at(self, x, y):
        """Moves the pointer to that point, with no click."""

    # ------------------------------------------------------------------------------------------------ clipboard
    @abc.abstractmethod
    def clipboard(self):
        """The clipboard's text as another program (or a paste) sees it; None when nobody offers any."""

    @abc.abstractmethod
    def wait_for_clipboard(self, expected, timeout=DEFAULT_TIMEOUT):
        """Waits until the clipboard holds exactly expected; fails naming what it held last."""
