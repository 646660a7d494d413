"""The system tests' former harness, kept for the scripts not yet written on the driver: the names they use,
from the driver package (tests/driver/bidtally_driver) where the code now lives."""

import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "driver")))

from bidtally_driver.checks import (DEFAULT_TIMEOUT, POLL_INTERVAL, TestFailure, check, check_equal,  # noqa: E402
                                    log, wait_for)
from bidtally_driver.x11 import (ATSPI_CALL_TIMEOUT_MS, ATSPI_STARTUP_TIMEOUT_MS, MODIFIER_MASKS,  # noqa: E402
                                 MOVE_SEEN, SCREEN, Session, Stopped, _end_with_parent, main, read_pixel,
                                 send_chord, send_wm_delete_window)

__all__ = ["re", "subprocess",  # scripts use harness.re and harness.subprocess
           "DEFAULT_TIMEOUT", "POLL_INTERVAL", "TestFailure", "check", "check_equal", "log", "wait_for",
           "ATSPI_CALL_TIMEOUT_MS", "ATSPI_STARTUP_TIMEOUT_MS", "MODIFIER_MASKS", "MOVE_SEEN", "SCREEN", "Session",
           "Stopped", "_end_with_parent", "main", "read_pixel", "send_chord", "send_wm_delete_window"]
