"""The unittest base classes of a scenario: each test method gets a session of its own (set up before it, ended
after it, pass or fail), and when it fails that session keeps its screenshot, the program's output and its folder.
What the test is run on comes from the environment that CMake sets (bidtally_add_python_test): the program
(BIDTALLY_PROGRAM), the build's identity (BIDTALLY_BUILD_INFO, read by build.py) and what a back-end needs besides.

    class StartTest(X11Case):
        def test_splash_then_main_window(self):
            self.s.start_program()
            ...

Each method is a CTest test of its own: `python3 -m unittest -v test_start.StartTest.test_splash_then_main_window`.
"""

import os
import re
import time
import unittest

from . import build
from .checks import TestFailure, log

PROGRAM = "BIDTALLY_PROGRAM"


def from_environment(variable, what):
    """The value of an environment variable that CMake sets on the test; fails naming it when it is not set."""
    value = os.environ.get(variable)
    if not value:
        raise TestFailure(f"{variable} is not set: it names {what} (CMake sets it on the test)")
    return value


class SessionCase(unittest.TestCase):
    """One session per test method, in self.s (also self.session); the build's identity in self.info.

    A subclass names its back-end with make_session(); setUp() enters the session, and the session ends in a
    clean-up, which runs whatever happens after it (a failing setUp of a subclass included)."""

    def make_session(self):
        raise NotImplementedError("a SessionCase names its back-end: use X11Case, WineCase or BrowserCase")

    def session_name(self):
        """The test's short name, for its folder: its module and method, cut short (the folder holds the session's
        sockets, whose paths must stay short)."""
        parts = self.id().split(".")
        module, method = parts[0], parts[-1]
        name = f"{module.removeprefix('test_')}.{method.removeprefix('test_')}"
        return re.sub(r"[^A-Za-z0-9_.-]", "_", name)[:40]

    def program(self):
        return from_environment(PROGRAM, "the program under test")

    def run(self, result=None):
        self._result = result
        self._problems_before = self._problems()
        return super().run(result)

    def _problems(self):
        result = getattr(self, "_result", None)
        if result is None:
            return None
        return len(result.failures) + len(result.errors)

    def _failed(self):
        """Whether anything of this test has failed so far: its method, a subtest, its setUp."""
        before, now = getattr(self, "_problems_before", None), self._problems()
        if before is not None and now is not None:
            return now > before
        outcome = getattr(self, "_outcome", None)
        return outcome is not None and not outcome.success

    def setUp(self):
        self.info = build.info()
        self._began = time.monotonic()
        session = self.make_session()
        self.session = self.s = session.__enter__()
        self.addCleanup(self._end_session)

    def _end_session(self):
        failed = self._failed()
        if failed:
            self.session.__exit__(TestFailure, TestFailure(f"{self.id()} failed"), None)
        else:
            self.session.__exit__(None, None, None)
        log(f"{'FAIL' if failed else 'PASS'}: {self.id()} in {time.monotonic() - self._began:.1f} s")


class X11Case(SessionCase):
    """The Linux program in a private X server, seen through AT-SPI unless accessibility is False."""

    accessibility = True

    def make_session(self):
        from . import x11
        return x11.Session(self.program(), self.session_name(), accessibility=self.accessibility)


class WineCase(SessionCase):
    """The Windows program on a Wine desktop; BIDTALLY_WINTOOL names wintool.exe, which lists its windows."""

    def make_session(self):
        from . import wine
        return wine.WineSession(self.program(), from_environment("BIDTALLY_WINTOOL", "wintool.exe of the build"),
                                self.session_name())


class BrowserCase(SessionCase):
    """The web page in Chromium, served from the build's site (BIDTALLY_WEB_SITE) by a server of the test's own."""

    browser_arguments = ()
    grant_clipboard = True

    def program(self):
        return from_environment("BIDTALLY_WEB_SITE", "the build's site folder")

    def make_session(self):
        from . import browser
        return browser.BrowserSession(self.session_name(), site=self.program(),
                                      browser_arguments=self.browser_arguments, grant_clipboard=self.grant_clipboard)
