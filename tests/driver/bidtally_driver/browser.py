"""The page as a person meets it: a static web server on 127.0.0.1 that forbids the browser's cache, and Debian's
Chromium, headless, driven by WebDriver. Texts are read the way a person reads them off a web page: from the
clipboard after a copy, and from what is drawn (screenshots)."""

import functools
import http.server
import io
import os
import shutil
import sys
import tempfile
import threading
import time

from PIL import Image, ImageChops
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from .checks import DEFAULT_TIMEOUT, TestFailure, log
from .session import Session

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
SITE = os.environ.get("BIDTALLY_WEB_SITE", os.path.join(ROOT, "build", "web", "site"))
CHROMEDRIVER = "/usr/bin/chromedriver"
CHROMIUM = "/usr/bin/chromium"


class Server:
    """Serves a folder on 127.0.0.1 with "Cache-Control: no-store", so that only what the page keeps itself (its
    service worker) can start it without the server. Records every path asked for."""

    def __init__(self, folder=SITE, port=0):
        self.folder = folder
        self.requests = []
        self._port = port
        self._httpd = None
        self._thread = None

    def start(self):
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm", ".js": "text/javascript",
                              ".webmanifest": "application/manifest+json"}

            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                super().end_headers()

            def do_GET(self):
                server.requests.append(self.path)
                super().do_GET()

            def log_message(self, *args):
                pass

        handler = functools.partial(Handler, directory=self.folder)
        self._httpd = http.server.ThreadingHTTPServer(("127.0.0.1", self._port), handler)
        self._port = self._httpd.server_address[1]
        self._thread = threading.Thread(target=self._httpd.serve_forever, daemon=True)
        self._thread.start()
        return self

    def stop(self):
        if self._httpd:
            self._httpd.shutdown()
            self._httpd.server_close()
            self._httpd = None

    @property
    def url(self):
        return f"http://127.0.0.1:{self._port}/"


class Browser:
    """One headless Chromium with a fresh profile, the clipboard granted to the page's origin."""

    def __init__(self, server, extra_arguments=(), grant_clipboard=True):
        self.server = server
        self.profile = tempfile.mkdtemp(prefix="bidtally-web-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--window-size=1280,1024", "--disable-gpu-sandbox",
                         f"--user-data-dir={self.profile}", "--no-first-run", "--disable-extensions",
                         "--force-device-scale-factor=1", *extra_arguments):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(30)
        if grant_clipboard:
            self.driver.execute_cdp_cmd("Browser.grantPermissions", {
                "origin": server.url.rstrip("/"),
                "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    # The page.
    def open(self):
        self.driver.get(self.server.url)

    def state(self):
        return self.driver.execute_script("return document.body.dataset.state || ''")

    def message(self):
        return self.driver.find_element(By.ID, "message").text

    def wait_until(self, condition, what, timeout=60.0):
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
            time.sleep(0.1)

    def wait_running(self, timeout=90.0):
        self.wait_until(lambda: self.state() == "running", "the program to run", timeout)

    # What is drawn.
    def canvas(self):
        return self.driver.find_element(By.ID, "screen")

    def screenshot(self):
        return Image.open(io.BytesIO(self.canvas().screenshot_as_png)).convert("RGB")

    def windows(self):
        """The bounding box (left, top, right, bottom) of everything drawn on the page's plain ground, and the
        screenshot it was found in."""
        image = self.screenshot()
        ground = Image.new("RGB", image.size, image.getpixel((0, 0)))
        return ImageChops.difference(image, ground).getbbox(), image

    def wait_drawn(self, predicate, what, timeout=30.0):
        """Waits until the bounding box of what is drawn satisfies predicate(box); returns the box."""
        found = {}

        def check():
            box, image = self.windows()
            found["box"], found["image"] = box, image
            return box if box and predicate(box) else None

        try:
            return self.wait_until(check, what, timeout)
        except AssertionError as error:
            raise AssertionError(f"{error} (drawn: {found.get('box')})") from None

    def canvas_size(self):
        size = self.canvas().size
        return size["width"], size["height"]

    # The user's hands.
    def keys(self, *keys):
        actions = ActionChains(self.driver)
        for key in keys:
            actions.send_keys(key)
        actions.perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def click_at(self, x, y, double=False):
        """Clicks (or double-clicks) the page at canvas pixel (x, y)."""
        canvas = self.canvas()
        width, height = self.canvas_size()
        actions = ActionChains(self.driver).move_to_element_with_offset(canvas, x - width // 2, y - height // 2)
        (actions.double_click() if double else actions.click()).perform()

    def move_to(self, x, y):
        """Moves the pointer to canvas pixel (x, y), with no click."""
        canvas = self.canvas()
        width, height = self.canvas_size()
        ActionChains(self.driver).move_to_element_with_offset(canvas, x - width // 2, y - height // 2).perform()

    def keys_without_a_user(self, keys, after=6.0, gap=0.4):
        """Presses keys (names as KeyboardEvent.key gives them, "Shift+" before one held with Shift) from a script once the browser's last user action
        has long expired (a user action lets a page write the clipboard for 5 s), one every gap seconds: keys the
        browser knows no person pressed. Returns once the last has been sent."""
        codes = {"Enter": 13, "Tab": 9, "ArrowDown": 40, "ArrowUp": 38, "Home": 36, "n": 78,
                 **{str(digit): 48 + digit for digit in range(10)}}
        self.driver.execute_script("""
            const [keys, codes, after, gap] = arguments;
            const canvas = document.getElementById('screen');
            document.body.dataset.keysSent = '';
            keys.forEach((name, index) => setTimeout(() => {
                const shiftKey = name.startsWith('Shift+');
                const key = shiftKey ? name.slice(6) : name;
                const code = /^[0-9]$/.test(key) ? 'Digit' + key : key.length === 1 ? 'Key' + key.toUpperCase() : key;
                for (const type of ['keydown', 'keyup'])
                    canvas.dispatchEvent(new KeyboardEvent(type, {key, code, shiftKey, keyCode: codes[key],
                                                                  which: codes[key], bubbles: true,
                                                                  cancelable: true}));
                if (index === keys.length - 1)
                    document.body.dataset.keysSent = 'yes';
            }, (after + index * gap) * 1000));""", keys, codes, after, gap)
        # Nothing is asked of the page meanwhile: a script run by WebDriver may count as a user's action.
        time.sleep(after + len(keys) * gap + 0.5)
        self.wait_until(lambda: self.driver.execute_script("return document.body.dataset.keysSent"),
                        "the keys sent without a user", 10)

    # The browser's clipboard, read as a person pasting it would.
    def clipboard(self):
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, (error) => done('clipboard refused: ' + error));")

    def set_clipboard(self, text):
        result = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.writeText(arguments[0]).then(() => done('ok'), (error) => done(String(error)));",
            text)
        if result != "ok":
            raise AssertionError(f"could not put the test's text on the clipboard: {result}")

    def wait_clipboard(self, expected, what, timeout=10.0):
        seen = {}

        def check():
            seen["text"] = self.clipboard()
            return seen["text"] == expected

        try:
            self.wait_until(check, what, timeout)
        except AssertionError as error:
            raise AssertionError(f"{error}: the clipboard holds {seen.get('text')!r}, not {expected!r}") from None

    def console_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]


def message_box_copy(title, text, buttons):
    """What Ctrl+C puts on the clipboard from a message box: its title, text and buttons between rules."""
    rule = "---------------------------\n"
    return rule + title + "\n" + rule + text + "\n" + rule + "".join(b + "   " for b in buttons) + "\n" + rule



# X's names of keys (the session interface's spelling) as WebDriver names them; a single character is itself.
KEY_NAMES = {"Return": Keys.ENTER, "KP_Enter": Keys.ENTER, "Tab": Keys.TAB, "Escape": Keys.ESCAPE,
             "space": Keys.SPACE, "BackSpace": Keys.BACKSPACE, "Delete": Keys.DELETE, "Insert": Keys.INSERT,
             "Up": Keys.ARROW_UP, "Down": Keys.ARROW_DOWN, "Left": Keys.ARROW_LEFT, "Right": Keys.ARROW_RIGHT,
             "Home": Keys.HOME, "End": Keys.END, "Page_Up": Keys.PAGE_UP, "Prior": Keys.PAGE_UP,
             "Page_Down": Keys.PAGE_DOWN, "Next": Keys.PAGE_DOWN, "minus": "-", "plus": "+", "period": ".",
             "comma": ",", **{f"F{number}": getattr(Keys, f"F{number}") for number in range(1, 13)}}
MODIFIER_NAMES = {"ctrl": Keys.CONTROL, "control": Keys.CONTROL, "alt": Keys.ALT, "shift": Keys.SHIFT,
                  "super": Keys.META, "meta": Keys.META}


def webdriver_key(name):
    """The WebDriver key of an X key name ("Return", "Down", "a")."""
    if name in KEY_NAMES:
        return KEY_NAMES[name]
    if len(name) == 1:
        return name
    raise TestFailure(f"no key of the page is named {name!r}")


class BrowserSession(Session):
    """The session interface on the web page: a static server of the build's site and one headless Chromium with
    a fresh profile. The program is the page; it has no exit code, and its output is the page's console."""

    backend = "browser"

    def __init__(self, name, site=SITE, browser_arguments=(), grant_clipboard=True):
        self.name = name
        self.site = site
        self.browser_arguments = tuple(browser_arguments)
        self.grant_clipboard = grant_clipboard
        self.server = None
        self.browser = None
        self.tmp = None
        self._console = []
        self._cleanups = []

    def __enter__(self):
        self.tmp = tempfile.mkdtemp(prefix=f"bidtally-{self.name}-")
        log(f"test folder {self.tmp}")
        try:
            self.server = Server(self.site).start()
            self.browser = Browser(self.server, self.browser_arguments, grant_clipboard=self.grant_clipboard)
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, exc_type, exc, tb):
        failed = exc_type is not None
        if failed and self.browser is not None:
            try:
                print(f"screenshot: {self.save_screenshot('failure.png')}", file=sys.stderr)
                output = self.program_output().strip()
                if output:
                    print(f"--- the page's console (last lines) ---\n{output[-4000:]}", file=sys.stderr)
            except Exception as error:  # the page may be what failed; the tear-down must run all the same
                print(f"no screenshot of the page: {error!r}", file=sys.stderr)
        for cleanup in reversed(self._cleanups):
            try:
                cleanup()
            except Exception as error:
                print(f"a clean-up failed: {error!r}", file=sys.stderr)
        self._cleanups.clear()
        if self.browser is not None:
            self.browser.close()
            self.browser = None
        if self.server is not None:
            self.server.stop()
        if failed:
            print(f"test folder kept: {self.tmp}", file=sys.stderr)
        elif self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    @property
    def folder(self):
        return self.tmp

    def add_cleanup(self, cleanup):
        self._cleanups.append(cleanup)

    def start_program(self):
        self.browser.open()
        self.browser.wait_running()

    def _ended(self):
        return self.browser.driver.execute_script("return document.body.dataset.ended || ''")

    def check_running(self):
        state = self.browser.state()
        if self._ended() or state != "running":
            raise TestFailure(f"the page's program is not running (state {state!r}): {self.browser.message()!r}")

    def wait_for_exit(self, timeout=DEFAULT_TIMEOUT):
        self.browser.wait_until(self._ended, "the page to say Bidtally has ended", timeout)
        return None

    def program_output(self):
        self._console += [f"{entry['level']}: {entry['message']}" for entry in self.browser.driver.get_log("browser")]
        return "\n".join(self._console)

    def save_screenshot(self, filename):
        path = os.path.join(self.tmp, filename)
        canvas = self.browser.canvas()
        if canvas.is_displayed():
            self.browser.screenshot().save(path)
        else:
            self.browser.driver.save_screenshot(path)
        return path

    def send_keys(self, *keys):
        for key in keys:
            *modifiers, name = key.split("+") if len(key) > 1 else [key]
            held = []
            for modifier in modifiers:
                if modifier.lower() not in MODIFIER_NAMES:
                    raise TestFailure(f"unknown modifier {modifier!r} in {key!r}")
                held.append(MODIFIER_NAMES[modifier.lower()])
            actions = ActionChains(self.browser.driver)
            for modifier in held:
                actions.key_down(modifier)
            actions.send_keys(webdriver_key(name))
            for modifier in reversed(held):
                actions.key_up(modifier)
            actions.perform()

    def type_text(self, text):
        self.browser.keys(text)

    def click_at(self, x, y, repeat=1):
        if repeat not in (1, 2):
            raise TestFailure(f"the browser back-end clicks once or twice, not {repeat} times")
        self.browser.click_at(x, y, double=repeat == 2)

    def point_at(self, x, y):
        self.browser.move_to(x, y)

    def clipboard(self):
        return self.browser.clipboard()

    def wait_for_clipboard(self, expected, timeout=DEFAULT_TIMEOUT):
        self.browser.wait_clipboard(expected, f"the clipboard to hold {expected!r}", timeout)
