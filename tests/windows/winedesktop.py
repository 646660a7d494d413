"""The Windows tests' former Wine desktop module, kept for the scripts not yet written on the driver: the names
they use, from the driver package (tests/driver/bidtally_driver/wine.py)."""

import os
import sys

sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "system")))

import harness  # noqa: E402
from harness import check, log, wait_for  # noqa: E402
from bidtally_driver.wine import DESKTOP, DESKTOP_SIZE, TWIPS_PER_PIXEL, Window, WineSession, main  # noqa: E402

__all__ = ["harness", "check", "log", "wait_for",  # scripts use winedesktop.harness and the harness's checks
           "DESKTOP", "DESKTOP_SIZE", "TWIPS_PER_PIXEL", "Window", "WineSession", "main"]
