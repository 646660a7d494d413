"""The page as a person meets it: a static web server on 127.0.0.1 that forbids the browser's cache, and a browser
with a fresh profile: Debian's Chromium (headless, through chromedriver, and as a phone through its device
emulation), Firefox ESR (on a private X server, through its own WebDriver BiDi) or WebKitGTK (on a private X server,
through WebKitWebDriver). Texts are read the way a person reads them off a web page: from the
clipboard after a copy, and from what is drawn (screenshots)."""

import base64
import functools
import http.server
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

from PIL import Image, ImageChops
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from .checks import DEFAULT_TIMEOUT, TestFailure, log, wait_for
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


ENGINES = ("chromium", "firefox", "webkit")
FIREFOX = "/usr/bin/firefox-esr"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
VIEWPORT = (1280, 1024)


class Page:
    """What every engine's browser offers the tests: the page, what its canvas draws, the user's keys and pointer,
    the clipboard. An engine gives the few primitives below it (script, async_script, screenshot, keys, chord,
    click_at, move_to, ...); the rest is the same for all."""

    engine = "abstract"

    # The page.
    def state(self):
        return self.script("return document.body.dataset.state || ''")

    def message(self):
        return self.script("return document.getElementById('message').innerText")

    def title(self):
        return self.script("return document.title")

    def body_text(self):
        return self.script("return document.body.innerText")

    def data(self, name):
        """A value the page keeps on its body (document.body.dataset), '' when it has none."""
        return self.script("return document.body.dataset[arguments[0]] || ''", name)

    def canvas_shown(self):
        return self.script("return getComputedStyle(document.getElementById('screen')).display !== 'none'")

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
        return tuple(self.script(
            "const canvas = document.getElementById('screen'); return [canvas.clientWidth, canvas.clientHeight]"))

    # The user's hands, where no person is.
    def keys_without_a_user(self, keys, after=6.0, gap=0.4):
        """Presses keys (names as KeyboardEvent.key gives them, "Shift+" before one held with Shift) from a script
        once the browser's last user action has long expired (a user action lets a page write the clipboard for
        5 s), one every gap seconds: keys the browser knows no person pressed. A gap of 0 presses them all at once,
        one after the other before the page's own work goes on, as a page too busy to keep up with its keyboard
        gets them. Returns once the last has been sent."""
        codes = {"Enter": 13, "Tab": 9, "ArrowDown": 40, "ArrowUp": 38, "Home": 36, "n": 78,
                 **{str(digit): 48 + digit for digit in range(10)}}
        self.script("""
            const [keys, codes, after, gap] = arguments;
            const canvas = document.getElementById('screen');
            document.body.dataset.keysSent = '';
            const press = (name, index) => {
                const shiftKey = name.startsWith('Shift+');
                const key = shiftKey ? name.slice(6) : name;
                const code = /^[0-9]$/.test(key) ? 'Digit' + key : key.length === 1 ? 'Key' + key.toUpperCase() : key;
                for (const type of ['keydown', 'keyup']) {
                    const event = new KeyboardEvent(type, {key, code, shiftKey, bubbles: true, cancelable: true});
                    Object.defineProperty(event, 'keyCode', {value: codes[key]});
                    Object.defineProperty(event, 'which', {value: codes[key]});
                    canvas.dispatchEvent(event);
                }
                if (index === keys.length - 1)
                    document.body.dataset.keysSent = 'yes';
            };
            if (gap === 0)
                setTimeout(() => keys.forEach(press), after * 1000);
            else
                keys.forEach((name, index) => setTimeout(() => press(name, index), (after + index * gap) * 1000));""",
                    keys, codes, after, gap)
        # Nothing is asked of the page meanwhile: a script run by WebDriver may count as a user's action.
        time.sleep(after + len(keys) * gap + 0.5)
        self.wait_until(lambda: self.data("keysSent"), "the keys sent without a user", 10)

    # The browser's clipboard, read as a person pasting it would.
    def clipboard(self):
        return self.async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, (error) => done('clipboard refused: ' + error));")

    def set_clipboard(self, text):
        result = self.async_script(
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
        return [message for level, message in self.console() if level in ("SEVERE", "error")]

    def program_console(self):
        """What the page's own scripts (the program among them) wrote to the console, leaving out what the browser
        says of itself; an engine that hands over no console gives nothing."""
        return [message for level, message in self.console() if self.written_by_page(message)]

    @staticmethod
    def written_by_page(message):
        return True


class SeleniumPage(Page):
    """An engine driven through Selenium's WebDriver (Chromium's chromedriver, WebKitGTK's WebKitWebDriver)."""

    driver = None

    def open(self):
        self.driver.get(self.server.url)

    def reload(self):
        self.driver.refresh()

    def script(self, body, *arguments):
        return self.driver.execute_script(body, *arguments)

    def async_script(self, body, *arguments):
        return self.driver.execute_async_script(body, *arguments)

    def canvas(self):
        return self.driver.find_element(By.ID, "screen")

    def screenshot(self):
        return Image.open(io.BytesIO(self.canvas().screenshot_as_png)).convert("RGB")

    def page_screenshot(self, path):
        self.driver.save_screenshot(path)

    def canvas_size(self):
        size = self.canvas().size
        return size["width"], size["height"]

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

    def close(self):
        """Ends the browser and removes its profile; a second call does nothing."""
        driver, self.driver = self.driver, None
        if driver is None:
            return
        try:
            driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


class Browser(SeleniumPage):
    """One headless Chromium with a fresh profile, the clipboard granted to the page's origin."""

    engine = "chromium"

    def __init__(self, server, extra_arguments=(), grant_clipboard=True):
        self.server = server
        self.profile = tempfile.mkdtemp(prefix="bidtally-web-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", f"--window-size={VIEWPORT[0]},{VIEWPORT[1]}",
                         "--disable-gpu-sandbox", f"--user-data-dir={self.profile}", "--no-first-run",
                         "--disable-extensions", "--force-device-scale-factor=1", *extra_arguments):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(30)
        self._console = []
        self._devtools = None
        self._sent = 0
        if grant_clipboard:
            self.cdp("Browser.grantPermissions", {
                "origin": server.url.rstrip("/"),
                "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def cdp(self, command, parameters=None):
        """A command of Chromium's DevTools protocol."""
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def close(self):
        if self._devtools is not None:
            self._devtools.close()
            self._devtools = None
        super().close()

    def open_devtools(self, timeout):
        """A DevTools connection of the caller's own to the page (a web socket): chromedriver's commands wait for
        the page and give no events."""
        import websocket
        address = self.driver.capabilities["goog:chromeOptions"]["debuggerAddress"]
        with urllib.request.urlopen(f"http://{address}/json") as response:
            targets = json.load(response)
        page = next(target for target in targets if target["id"] == self.driver.current_window_handle)
        return websocket.create_connection(page["webSocketDebuggerUrl"], suppress_origin=True, timeout=timeout)

    def send_at_times(self, method, events):
        """DevTools commands of one method, each (parameters, made, sent): made and sent seconds from now, stamped
        with the time it was made and sent at the time it is (later, for an event that a busy page gets late), as a
        person's hands make them: each when it comes, not once the page has handled the one before (as
        chromedriver's commands wait for, which on a busy machine made a finger's tap a long press). Over a
        connection of the test's own to the page; returns once the page has handled them all."""
        if self._devtools is None:
            self._devtools = self.open_devtools(60)
        start = time.time()
        waiting = set()
        for parameters, made, sent in events:
            time.sleep(max(0.0, start + sent - time.time()))
            self._sent += 1
            waiting.add(self._sent)
            self._devtools.send(json.dumps({"id": self._sent, "method": method,
                                            "params": {**parameters, "timestamp": start + made}}))
        while waiting:
            answer = json.loads(self._devtools.recv())
            if "error" in answer:
                raise TestFailure(f"Chromium refused {method}: {answer['error']}")
            waiting.discard(answer.get("id"))

    def console(self):
        self._console += [(entry["level"], entry["message"]) for entry in self.driver.get_log("browser")]
        return list(self._console)

    @staticmethod
    def written_by_page(message):
        # Chromium marks what a script wrote with console.log and the like "console-api".
        return " console-api " in message

    # A phone, as Chromium's device emulation makes one: the viewport's size and pixel ratio, a touch screen, taps.
    # Points are the page's pixels (CSS pixels), which are the program's: its screen is the page's viewport.
    phone = False

    def emulate_phone(self, width, height, ratio=3):
        self.cdp("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                         "deviceScaleFactor": ratio, "mobile": True})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.phone = True

    def screenshot(self):
        """What the canvas shows; on a phone, the phone's screen in its own pixels (a screenshot of the canvas
        alone would be of its CSS pixels, enlarged to the device's ratio at a zoom of 1)."""
        if not self.phone:
            return super().screenshot()
        shot = self.cdp("Page.captureScreenshot", {"format": "png"})
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")

    def viewport(self):
        """The page's viewport as the page sees it: its size in CSS pixels, the zoom it is shown at, the device's
        pixels to a CSS pixel at a zoom of 1, and how far it is scrolled."""
        names = ("width", "height", "scale", "ratio", "left", "top", "scroll_x", "scroll_y", "scroll_width")
        values = self.script(
            "const view = window.visualViewport;"
            "return [innerWidth, innerHeight, view.scale, devicePixelRatio, view.offsetLeft, view.offsetTop,"
            "        scrollX, scrollY, document.scrollingElement.scrollWidth]")
        return dict(zip(names, values))

    def shot_scale(self):
        """Pixels of a screenshot to a CSS pixel: the device's pixels, as the page is shown zoomed."""
        view = self.viewport()
        return view["ratio"] * view["scale"]

    def touch(self, kind, points):
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [{"x": x, "y": y} for x, y in points]})

    def fingers(self, touches, late=0.0, from_index=None):
        """Touches (kind, points, made) of fingers on the phone at CSS pixels of the page, made seconds from now;
        those from from_index on reach the page late seconds after they were made."""
        events = []
        for index, (kind, points, made) in enumerate(touches):
            sent = made + (late if from_index is not None and index >= from_index else 0.0)
            events.append(({"type": kind, "touchPoints": [{"x": x, "y": y} for x, y in points]}, made, sent))
        self.send_at_times("Input.dispatchTouchEvent", events)

    def tap(self, x, y, hold=0.0, late=0.0):
        """A finger down and up at CSS pixel (x, y) of the page, lifted after hold seconds (a tap's 50 ms when no
        hold is given); late is how long after the finger lifted the page gets it, as a page still busy with the
        press gets it."""
        self.fingers([("touchStart", [(x, y)], 0.0), ("touchEnd", [], hold or 0.05)], late, 1)

    def double_tap(self, x, y, late=0.0):
        """Two taps at CSS pixel (x, y), as a finger makes them: each 50 ms long, the second 150 ms after the first.
        Late is how long after it was made the page gets the second tap, as a page still busy with the first (or a
        machine busy with other work) gets it."""
        self.fingers([("touchStart", [(x, y)], 0.0), ("touchEnd", [], 0.05), ("touchStart", [(x, y)], 0.15),
                      ("touchEnd", [], 0.2)], late, 2)

    def double_click_late(self, x, y, late):
        """A double-click at CSS pixel (x, y) whose second click reaches the page late seconds after the player made
        it, 100 ms after the first, as a page still busy with the first click gets it."""
        left, top = self.script("const box = document.getElementById('screen').getBoundingClientRect();"
                                "return [box.left, box.top]")
        events = []
        for kind, count, made in (("mousePressed", 1, 0.0), ("mouseReleased", 1, 0.03),
                                  ("mousePressed", 2, 0.1), ("mouseReleased", 2, 0.13)):
            events.append(({"type": kind, "x": x + left, "y": y + top, "button": "left",
                            "buttons": 1 if kind == "mousePressed" else 0, "clickCount": count},
                           made, made + (late if count == 2 else 0.0)))
        self.send_at_times("Input.dispatchMouseEvent", events)

    def swipe(self, start, end, steps=8):
        self.touch("touchStart", [start])
        for step in range(1, steps + 1):
            self.touch("touchMove", [(start[0] + (end[0] - start[0]) * step / steps,
                                      start[1] + (end[1] - start[1]) * step / steps)])
            time.sleep(0.02)
        self.touch("touchEnd", [])

    def pinch(self, centre, spread):
        (x, y), gap = centre, 20
        self.touch("touchStart", [(x - gap, y), (x + gap, y)])
        for step in range(1, 9):
            reach = gap + spread * step / 8
            self.touch("touchMove", [(x - reach, y), (x + reach, y)])
            time.sleep(0.02)
        self.touch("touchEnd", [])

    def type_on_phone(self, text):
        """Text typed on the phone's keyboard: put into the focused field as the keyboard puts it."""
        self.cdp("Input.insertText", {"text": text})

    def phone_key(self, key, code, key_code, command=None):
        """A key of the phone's keyboard that is no letter (Enter, Backspace): pressed, doing what it does in a
        field (command, an editing command such as "DeleteBackward"), and let go."""
        down = {"type": "rawKeyDown", "key": key, "code": code, "windowsVirtualKeyCode": key_code,
                "nativeVirtualKeyCode": key_code}
        if command:
            down["commands"] = [command]
        self.cdp("Input.dispatchKeyEvent", down)
        self.cdp("Input.dispatchKeyEvent", {**down, "type": "keyUp", "commands": []})

    def caret_to_end_on_phone(self):
        """The caret of the field the phone's keyboard types into moved to its end, as a finger drags it there."""
        self.script("const field = document.getElementById('typing');"
                    "field.setSelectionRange(field.value.length, field.value.length);")

    def backspace_on_phone(self):
        self.phone_key("Backspace", "Backspace", 8, "DeleteBackward")

    def typing_field(self):
        """The field the phone's keyboard types into, as the page has it: focused or not, its keyboard, its text."""
        return self.script(
            "const field = document.getElementById('typing');"
            "return {focused: document.activeElement === field, mode: field.inputMode, text: field.value,"
            "        shown: getComputedStyle(field).display !== 'none'}")


class XDisplay:
    """A private X server (Xvfb) for a browser that draws with WebGL only when it has a screen."""

    def __init__(self, size=VIEWPORT):
        read_end, write_end = os.pipe()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size[0]}x{size[1] + 200}x24",
                 "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
            os.close(write_end)
            write_end = None
            number = b""
            deadline = time.monotonic() + 30
            while not number.endswith(b"\n"):
                if time.monotonic() > deadline:
                    raise TestFailure("Xvfb gave no display number")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise TestFailure("Xvfb ended before it gave a display number")
                number += chunk
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.name = ":" + number.decode().strip()

    def environment(self, **more):
        return {**os.environ, "DISPLAY": self.name, "DBUS_SESSION_BUS_ADDRESS": "disabled:", **more}

    def stop(self):
        end_process(self.process)


def end_process(process, timeout=10):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class XClipboard:
    """The X server's clipboard (the CLIPBOARD selection), where WebKitGTK puts what a page copies."""

    def __init__(self, display):
        self.display = display
        self.owner = None

    def text(self):
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.display.environment(),
                                capture_output=True, timeout=10)
        return result.stdout.decode("utf-8", "replace") if result.returncode == 0 else ""

    def set(self, text):
        self.stop()
        # xclip serves the text until another program takes the clipboard; in the foreground, so that it ends by id.
        self.owner = subprocess.Popen(["xclip", "-i", "-quiet", "-selection", "clipboard"], stdin=subprocess.PIPE,
                                      env=self.display.environment(), stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        self.owner.stdin.write(text.encode())
        self.owner.stdin.close()
        wait_for(lambda: self.text() == text, "the test's text on the X clipboard")

    def stop(self):
        if self.owner is not None:
            end_process(self.owner)
            self.owner = None


class WebKitBrowser(SeleniumPage):
    """WebKitGTK, Safari's engine: its MiniBrowser on a private X server, driven by WebKitWebDriver. A page's copies
    land on the X server's clipboard, which the test reads as another program pastes it."""

    engine = "webkit"

    def __init__(self, server, extra_arguments=(), grant_clipboard=True, environment=None):
        from selenium.webdriver.webkitgtk.options import Options as WebKitOptions
        self.server = server
        self.profile = tempfile.mkdtemp(prefix="bidtally-webkit-")
        self.display = XDisplay()
        self.x_clipboard = XClipboard(self.display)
        try:
            options = WebKitOptions()
            options.binary_location = MINIBROWSER
            for argument in ("--automation", *extra_arguments):
                options.add_argument(argument)
            # The driver starts the browser with the environment it has itself, which is this process's.
            given = {"DISPLAY": self.display.name, "XDG_CACHE_HOME": os.path.join(self.profile, "cache"),
                     "XDG_DATA_HOME": os.path.join(self.profile, "data"), **(environment or {})}
            saved = {name: os.environ.get(name) for name in given}
            os.environ.update(given)
            try:
                self.driver = webdriver.WebKitGTK(executable_path=WEBKIT_DRIVER, options=options,
                                                  service_log_path=os.path.join(self.profile, "driver.log"))
            finally:
                for name, value in saved.items():
                    if value is None:
                        os.environ.pop(name, None)
                    else:
                        os.environ[name] = value
            self.driver.set_script_timeout(30)
            self.driver.set_window_size(*VIEWPORT)
        except BaseException:
            self.display.stop()
            raise

    def console(self):
        return []  # WebKitWebDriver hands over no console

    def clipboard(self):
        return self.x_clipboard.text()

    def set_clipboard(self, text):
        self.x_clipboard.set(text)

    def close(self):
        try:
            super().close()
        finally:
            self.x_clipboard.stop()
            self.display.stop()
            # The browser's last process may write its shader cache into the profile after the driver has gone.
            shutil.rmtree(self.profile, ignore_errors=True)


class Bidi:
    """A client of WebDriver BiDi, the protocol Firefox speaks itself on its remote-debugging port."""

    def __init__(self, url, timeout=60):
        import websocket
        self._socket = websocket.create_connection(url, suppress_origin=True, timeout=timeout)
        self._next = 0
        self.events = []

    def command(self, method, parameters=None):
        self._next += 1
        number = self._next
        self._socket.send(json.dumps({"id": number, "method": method, "params": parameters or {}}))
        while True:
            message = json.loads(self._socket.recv())
            if message.get("id") == number:
                if message.get("type") == "error":
                    raise TestFailure(f"Firefox refused {method}: {message.get('error')}: {message.get('message')}")
                return message.get("result", {})
            if message.get("type") == "event":
                self.events.append(message)

    def close(self):
        self._socket.close()


def bidi_value(value):
    """A Python value as WebDriver BiDi takes it from a test."""
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [bidi_value(item) for item in value]}
    if isinstance(value, dict):
        return {"type": "object", "value": [[str(key), bidi_value(item)] for key, item in value.items()]}
    raise TestFailure(f"no way to hand {value!r} to the page")


def python_value(remote):
    """A value the page handed back through WebDriver BiDi, as Python has it."""
    kind = remote.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind in ("string", "boolean"):
        return remote["value"]
    if kind == "number":
        value = remote["value"]
        return value if isinstance(value, (int, float)) else float(value) if value != "NaN" else float("nan")
    if kind == "array":
        return [python_value(item) for item in remote.get("value", [])]
    if kind == "object":
        return {key if isinstance(key, str) else python_value(key): python_value(item)
                for key, item in remote.get("value", [])}
    return remote


class FirefoxBrowser(Page):
    """Firefox ESR, headed on a private X server (headless it has no WebGL here), with a fresh profile, driven by
    its own WebDriver BiDi (no geckodriver). The profile lets a page's script read the clipboard, as a test must."""

    engine = "firefox"

    def __init__(self, server, extra_arguments=(), grant_clipboard=True, preferences=None):
        self.server = server
        self.profile = tempfile.mkdtemp(prefix="bidtally-firefox-")
        prefs = {"browser.shell.checkDefaultBrowser": False, "browser.aboutwelcome.enabled": False,
                 "datareporting.policy.dataSubmissionEnabled": False, "toolkit.telemetry.reportingpolicy.firstRun":
                 False, "browser.startup.homepage_override.mstone": "ignore", "app.update.disabledForTesting": True,
                 "browser.tabs.warnOnClose": False, "remote.prefs.recommended": True,
                 "dom.events.testing.asyncClipboard": bool(grant_clipboard), **(preferences or {})}
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as user:
            for name, value in prefs.items():
                user.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.display = XDisplay()
        self._log = open(os.path.join(self.profile, "firefox.log"), "w+b")
        self.bidi = None
        self.process = None
        try:
            self.process = subprocess.Popen(
                [FIREFOX, "--remote-debugging-port=0", "--profile", self.profile, "--no-remote", "--new-instance",
                 *extra_arguments, "about:blank"],
                env=self.display.environment(MOZ_CRASHREPORTER_DISABLE="1", XDG_CACHE_HOME=self.profile),
                stdout=self._log, stderr=subprocess.STDOUT)
            url = self._wait_listening()
            self.bidi = Bidi(url + "/session")
            self.bidi.command("session.new", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True}}})
            self.bidi.command("session.subscribe", {"events": ["log.entryAdded"]})
            self.context = self.bidi.command("browsingContext.getTree")["contexts"][0]["context"]
            self.bidi.command("browsingContext.setViewport", {
                "context": self.context, "viewport": {"width": VIEWPORT[0], "height": VIEWPORT[1]}})
        except BaseException:
            self.close()
            raise

    def _wait_listening(self):
        def listening():
            self._log.seek(0)
            for line in self._log.read().decode("utf-8", "replace").splitlines():
                if "WebDriver BiDi listening on " in line:
                    return line.split("WebDriver BiDi listening on ", 1)[1].strip()
            if self.process.poll() is not None:
                raise TestFailure(f"Firefox ended at start (exit code {self.process.returncode}){self._log_tail()}")
            return None
        try:
            # On a fresh profile and a machine busy with the other tests, Firefox has taken over a minute to listen.
            return wait_for(listening, "Firefox's WebDriver BiDi to listen", 120)
        except TestFailure as failure:
            raise TestFailure(f"{failure}{self._log_tail()}") from None

    def _log_tail(self, lines=20):
        self._log.seek(0)
        tail = self._log.read().decode("utf-8", "replace").splitlines()[-lines:]
        return "; Firefox wrote:\n" + "\n".join(tail) if tail else "; Firefox wrote nothing"

    def close(self):
        if self.display is None:
            return
        try:
            if self.bidi is not None:
                try:
                    self.bidi.command("session.end")
                except Exception:
                    pass
                self.bidi.close()
        finally:
            if self.process is not None:
                end_process(self.process)
            self.display.stop()
            self.display = None
            self._log.close()
            shutil.rmtree(self.profile, ignore_errors=True)

    def open(self):
        self.bidi.command("browsingContext.navigate", {"context": self.context, "url": self.server.url,
                                                        "wait": "complete"})

    def reload(self):
        self.bidi.command("browsingContext.reload", {"context": self.context, "wait": "complete"})

    def _call(self, declaration, arguments, wait):
        result = self.bidi.command("script.callFunction", {
            "functionDeclaration": declaration, "arguments": [bidi_value(value) for value in arguments],
            "target": {"context": self.context}, "awaitPromise": wait, "resultOwnership": "none"})
        if result.get("type") == "exception":
            details = result.get("exceptionDetails", {})
            raise TestFailure(f"the page's script failed: {details.get('text')}")
        return python_value(result["result"])

    def script(self, body, *arguments):
        return self._call(f"function() {{ {body} }}", arguments, False)

    def async_script(self, body, *arguments):
        return self._call("function() { const given = [...arguments]; return new Promise((done) => {"
                          f" (function() {{ {body} }}).apply(null, [...given, done]); }}); }}", arguments, True)

    def screenshot(self):
        shot = self.bidi.command("browsingContext.captureScreenshot", {"context": self.context})
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")

    def page_screenshot(self, path):
        self.screenshot().save(path)

    def _act(self, *sources):
        self.bidi.command("input.performActions", {"context": self.context, "actions": list(sources)})

    def keys(self, *keys):
        steps = []
        for key in keys:
            for character in key:
                steps += [{"type": "keyDown", "value": character}, {"type": "keyUp", "value": character}]
        self._act({"type": "key", "id": "keyboard", "actions": steps})

    def chord(self, modifier, key):
        self._act({"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": modifier}, {"type": "keyDown", "value": key},
            {"type": "keyUp", "value": key}, {"type": "keyUp", "value": modifier}]})

    def _pointer(self, x, y, clicks):
        steps = [{"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport"}]
        for _ in range(clicks):
            steps += [{"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]
        self._act({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": steps})

    def click_at(self, x, y, double=False):
        """Clicks (or double-clicks) the page at canvas pixel (x, y): the canvas fills the viewport."""
        self._pointer(x, y, 2 if double else 1)

    def move_to(self, x, y):
        self._pointer(x, y, 0)

    def console(self):
        entries = []
        for event in self.bidi.events:
            if event.get("method") == "log.entryAdded":
                entry = event["params"]
                entries.append((entry.get("level", ""), entry.get("text", "")))
        return entries

    def program_console(self):
        return [event["params"].get("text", "") for event in self.bidi.events
                if event.get("method") == "log.entryAdded" and event["params"].get("type") == "console"]


def make_browser(engine, server, arguments=(), **options):
    """A fresh browser of that engine, with a profile of its own, on the server's page."""
    kinds = {"chromium": Browser, "firefox": FirefoxBrowser, "webkit": WebKitBrowser}
    if engine not in kinds:
        raise TestFailure(f"no browser engine is named {engine!r} (there are {', '.join(ENGINES)})")
    return kinds[engine](server, arguments, **options)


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

    def __init__(self, name, site=SITE, browser_arguments=(), grant_clipboard=True, engine="chromium"):
        self.name = name
        self.engine = engine
        self.site = site
        self.browser_arguments = tuple(browser_arguments)
        self.grant_clipboard = grant_clipboard
        self.server = None
        self.browser = None
        self.tmp = None
        self._cleanups = []

    def __enter__(self):
        self.tmp = tempfile.mkdtemp(prefix=f"bidtally-{self.name}-")
        log(f"test folder {self.tmp}")
        try:
            self.server = Server(self.site).start()
            self.browser = make_browser(self.engine, self.server, self.browser_arguments,
                                        grant_clipboard=self.grant_clipboard)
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
        return self.browser.data("ended")

    def check_running(self):
        state = self.browser.state()
        if self._ended() or state != "running":
            raise TestFailure(f"the page's program is not running (state {state!r}): {self.browser.message()!r}")

    def wait_for_exit(self, timeout=DEFAULT_TIMEOUT):
        self.browser.wait_until(self._ended, "the page to say Bidtally has ended", timeout)
        return None

    def program_output(self):
        return "\n".join(f"{level}: {message}" for level, message in self.browser.console())

    def save_screenshot(self, filename):
        path = os.path.join(self.tmp, filename)
        if self.browser.canvas_shown():
            self.browser.screenshot().save(path)
        else:
            self.browser.page_screenshot(path)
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
