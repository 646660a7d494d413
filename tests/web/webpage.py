"""The web tests' former page module, kept for the tests not yet written on the driver: the names they use, from
the driver package (tests/driver/bidtally_driver/browser.py)."""

import os
import sys

sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "driver")))

from bidtally_driver.browser import (CHROMEDRIVER, CHROMIUM, ROOT, SITE, Browser, By, Keys, Server,  # noqa: E402
                                     message_box_copy)

__all__ = ["CHROMEDRIVER", "CHROMIUM", "ROOT", "SITE", "Browser", "By", "Keys", "Server", "message_box_copy"]
