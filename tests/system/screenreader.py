"""The system tests' former screen reader module, kept for the scripts not yet written on the driver: the names
they use, from the driver package (tests/driver/bidtally_driver/screenreader.py)."""

import os
import sys

sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "driver")))

from bidtally_driver.screenreader import ScreenReader, check_in_order, own_namespace  # noqa: E402

__all__ = ["ScreenReader", "check_in_order", "own_namespace"]
