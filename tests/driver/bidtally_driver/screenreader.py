"""A real screen reader for a system test: Debian's Orca on the test's own session and accessibility buses, with
speech-dispatcher's dummy voice and no sound card, and what it says read from its debug log.

Orca writes each utterance to its debug file as a line `HH:MM:SS.micro - SPEECH OUTPUT: '...'`. Its debug file is
block-buffered, so it is complete only once Orca has ended; a customization file (Orca loads
orca-customizations.py from its settings folder at start) makes it write each line as it goes, so that a test can
wait for what it expects to hear before it presses the next key. The judgement is made on the complete file, after
Orca has ended.

Orca refuses to start while another process named orca runs for the same user ("Another screen reader process is
already running"), anywhere on the machine: it asks pgrep. So the test's Orca runs in a process-id namespace of its
own (unshare, with a /proc of that namespace), where it is the first process and sees no other screen reader; the
buses, the X server and the files are the test's as before. A normal user gets the namespace inside a user
namespace that maps the user to itself, so that the buses still know the user. When Orca ends, the kernel ends
every process left in its namespace, the speech-dispatcher it started and its speech module included.
"""

import os
import re
import signal
import subprocess
import time

from .checks import DEFAULT_TIMEOUT, TestFailure, log, wait_for

SPEECH_LINE = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*(\{.*\})?\s*$")

# No sound card: speech-dispatcher's dummy module, its sound sent to ALSA's null device. It ends by itself a few
# seconds after its last client has gone, should a test be killed before it can end it.
SPEECHD_CONF = """\
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
Timeout 5
"""

LINE_BUFFERED_DEBUG = """\
# Written by the test: every debug line reaches the file at once.
from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
"""


class ScreenReader:
    def __init__(self, session):
        self.session = session
        self.debug_file = os.path.join(session.tmp, "speech.debug")
        self.process = None
        self._namespace = None  # the process-id namespace Orca runs in, as /proc names it
        self._offset = 0
        self._partial = b""
        self.utterances = []  # (time, text) in the order Orca spoke them

    # ----------------------------------------------------------------------------------------------- life
    def start(self, timeout=30):
        """Starts Orca and waits until it has said it is on. Call it before the program starts."""
        env = self.session.env
        speechd = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(speechd, exist_ok=True)
        with open(os.path.join(speechd, "speechd.conf"), "w") as handle:
            handle.write(SPEECHD_CONF)
        prefs = os.path.join(env["XDG_DATA_HOME"], "orca")
        os.makedirs(prefs, exist_ok=True)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as handle:
            handle.write(LINE_BUFFERED_DEBUG)
        began = time.monotonic()
        # unshare holds SIGTERM back while it waits for Orca: should the test be killed, it is killed, and Orca
        # with it (--kill-child).
        self.process = self.session.spawn("screen-reader", own_namespace()
                                          + ["orca", "-d", "braille", "--debug-file", self.debug_file],
                                          end_signal=signal.SIGKILL)
        self.session.add_cleanup(self.stop)

        def on():
            if self.process.poll() is not None:
                raise TestFailure(f"the screen reader ended at start with exit code {self.process.returncode}: "
                                  f"{self._own_output()}")
            return any(text == "Screen reader on." for _, text in self.read())
        wait_for(on, "the screen reader to say \"Screen reader on.\"", timeout=timeout)
        self._namespace = _namespace_of(self._orca_pid())
        log(f"screen reader on after {time.monotonic() - began:.1f} s (pid {self._orca_pid()})")

    def stop(self):
        """Ends Orca by its process id and waits until its namespace is gone, and with it everything Orca started.
        Safe to call twice."""
        if self.process is None:
            return
        process, self.process = self.process, None
        namespace = self._namespace
        if process.poll() is None:
            orca = _children(process.pid)
            if not orca:  # not yet started: unshare's end kills what it started
                process.kill()
            else:
                # Orca says "Screen reader off." and ends; now and then, with the program gone before it, its
                # shutdown hangs. Its log is written line by line: nothing of it is lost to a kill. unshare ignores
                # SIGTERM itself, waits for Orca and ends when it has.
                _signal(orca[0], signal.SIGTERM)
                try:
                    process.wait(timeout=4)
                except subprocess.TimeoutExpired:
                    log("the screen reader did not end on SIGTERM within 4 s; killing it")
                    _signal(orca[0], signal.SIGKILL)
        process.wait(timeout=10)
        # With the namespace's first process gone, the kernel ends the others: speech-dispatcher, its module.
        if namespace is not None:
            wait_for(lambda: not _in_namespace(namespace), "every process of the screen reader's namespace to end",
                     timeout=10)
        self.read()

    def _orca_pid(self):
        """Orca's process id as this test sees it: the one child of unshare."""
        children = _children(self.process.pid)
        return children[0] if children else None

    def _own_output(self):
        try:
            with open(os.path.join(self.session.tmp, "screen-reader.log"), errors="replace") as handle:
                return handle.read().strip()
        except OSError:
            return ""

    # ----------------------------------------------------------------------------------------------- speech
    def read(self):
        """Every utterance so far, reading what the debug file has gained since the last call."""
        try:
            with open(self.debug_file, "rb") as handle:
                handle.seek(self._offset)
                data = handle.read()
        except FileNotFoundError:
            return self.utterances
        self._offset += len(data)
        lines = (self._partial + data).split(b"\n")
        self._partial = lines.pop()
        for line in lines:
            match = SPEECH_LINE.match(line.decode("utf-8", errors="replace"))
            if match:
                self.utterances.append((match.group(1), match.group(2)))
        return self.utterances

    def mark(self):
        """A place in the speech: what comes after it is what Orca says from now on."""
        return len(self.read())

    def wait_for(self, text, after, timeout=DEFAULT_TIMEOUT):
        """Waits until Orca says text (exactly, or matching a pattern) at or after the place after; returns the
        place just past it."""
        def heard():
            for index in range(after, len(self.read())):
                if _matches(self.utterances[index][1], text):
                    return index + 1
            return None
        try:
            return wait_for(heard, f"the screen reader to say {_shown(text)}", timeout=timeout)
        except TestFailure:
            since = [spoken for _, spoken in self.utterances[after:]]
            raise TestFailure(f"the screen reader never said {_shown(text)}; it said since:\n    "
                              + "\n    ".join(repr(spoken) for spoken in since))


def _matches(spoken, text):
    return bool(text.fullmatch(spoken)) if isinstance(text, re.Pattern) else spoken == text


def _shown(text):
    return f"/{text.pattern}/" if isinstance(text, re.Pattern) else repr(text)


def own_namespace():
    """The command that runs a program as the first process of a new process-id namespace, with that namespace's own
    /proc, and kills it should unshare itself be killed. Root needs nothing more; a normal user gets the namespace
    inside a user namespace that maps the user to itself (not to root: the buses check the user id a client
    gives)."""
    argv = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
    if os.geteuid() != 0:
        argv.insert(1, "--map-current-user")
    return argv


def _signal(pid, signum):
    try:
        os.kill(pid, signum)
    except ProcessLookupError:
        pass


def _namespace_of(pid):
    try:
        return os.readlink(f"/proc/{pid}/ns/pid")
    except (OSError, TypeError):
        return None


def _in_namespace(namespace):
    """The processes that live in that process-id namespace."""
    return [int(entry) for entry in os.listdir("/proc") if entry.isdigit() and _namespace_of(entry) == namespace]


def _children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as handle:
            return [int(child) for child in handle.read().split()]
    except OSError:
        return []


def check_in_order(utterances, expected):
    """Checks that expected (texts or patterns) were all said in this order among utterances, others between them
    allowed; names the first one missing with what came after the last one found."""
    at = 0
    for text in expected:
        for index in range(at, len(utterances)):
            if _matches(utterances[index], text):
                at = index + 1
                break
        else:
            raise TestFailure(f"the screen reader did not say {_shown(text)} in its place; after the step before it "
                              "said:\n    " + "\n    ".join(repr(spoken) for spoken in utterances[at:at + 25]))
