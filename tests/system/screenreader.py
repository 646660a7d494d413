"""A real screen reader for a system test: Debian's Orca on the test's own session and accessibility buses, with
speech-dispatcher's dummy voice and no sound card, and what it says read from its debug log.

Orca writes each utterance to its debug file as a line `HH:MM:SS.micro - SPEECH OUTPUT: '...'`. Its debug file is
block-buffered, so it is complete only once Orca has ended; a customization file (Orca loads
orca-customizations.py from its settings folder at start) makes it write each line as it goes, so that a test can
wait for what it expects to hear before it presses the next key. The judgement is made on the complete file, after
Orca has ended.

Orca refuses to start while another Orca runs for the same user ("Another screen reader process is already
running"); the module's and the test's file names keep clear of its name for that reason.
"""

import os
import re
import signal
import subprocess
import time

import harness
from harness import TestFailure, log, wait_for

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
        self.process = self.session.spawn("screen-reader", ["orca", "-d", "braille", "--debug-file",
                                                            self.debug_file])
        self.session.add_cleanup(self.stop)

        def on():
            if self.process.poll() is not None:
                raise TestFailure(f"the screen reader ended at start with exit code {self.process.returncode}: "
                                  f"{self._own_output()}{self._other_screen_readers()}")
            return any(text == "Screen reader on." for _, text in self.read())
        wait_for(on, "the screen reader to say \"Screen reader on.\"", timeout=timeout)
        log(f"screen reader on after {time.monotonic() - began:.1f} s (pid {self.process.pid})")

    def stop(self):
        """Ends Orca, then the speech-dispatcher it started, each by its process id, and waits until both are gone.
        Safe to call twice."""
        if self.process is None:
            return
        process, self.process = self.process, None
        speechd = self._speech_dispatcher_pid()
        if process.poll() is None:
            # Orca says "Screen reader off." and ends; now and then, with the program gone before it, its shutdown
            # hangs. Its log is written line by line: nothing of it is lost to a kill.
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=4)
            except subprocess.TimeoutExpired:
                log("the screen reader did not end on SIGTERM within 4 s; killing it")
                process.kill()
                process.wait(timeout=5)
        if speechd is not None:
            try:
                os.kill(speechd, signal.SIGTERM)
            except ProcessLookupError:
                pass
            else:
                try:
                    wait_for(lambda: not _alive(speechd), "speech-dispatcher to end", timeout=10)
                except TestFailure:
                    os.kill(speechd, signal.SIGKILL)
                    raise
        # The speech module speech-dispatcher ran stayed in Orca's process group; it ends with speech-dispatcher.
        wait_for(lambda: not _group_members(process.pid), "the speech module to end", timeout=10)
        self.read()

    def _speech_dispatcher_pid(self):
        path = os.path.join(self.session.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid",
                            "speech-dispatcher.pid")
        try:
            with open(path) as handle:
                pid = int(handle.read().strip())
        except (OSError, ValueError):
            return None
        return pid if "speech-dispatcher" in _command_line(pid) else None

    def _own_output(self):
        try:
            with open(os.path.join(self.session.tmp, "screen-reader.log"), errors="replace") as handle:
                return handle.read().strip()
        except OSError:
            return ""

    @staticmethod
    def _other_screen_readers():
        others = subprocess.run(["pgrep", "-x", "orca"], capture_output=True, text=True).stdout.split()
        return f" (other screen readers running: pids {', '.join(others)})" if others else ""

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

    def wait_for(self, text, after, timeout=harness.DEFAULT_TIMEOUT):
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


def _alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as handle:
            return handle.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def _command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as handle:
            return handle.read().replace(b"\0", b" ").decode(errors="replace")
    except OSError:
        return ""


def _group_members(group):
    """Living processes of this user in process group group."""
    members = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as handle:
                fields = handle.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[2]) == group and fields[0] != "Z":
            members.append(int(entry))
    return members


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
