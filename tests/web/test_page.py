#!/usr/bin/python3
"""Bidtally as a web page, from a local static server that forbids the browser's cache, in three engines: Debian's
Chromium (headless), Firefox ESR and WebKitGTK (each on a private X server); and on a phone, in Chromium's device
emulation, played by touch. Each scenario has a fresh browser profile, so that nothing one scenario leaves behind
(the service worker, the clipboard) reaches another; each is a CTest test of its own for each engine
(web_page.<engine>.<scenario>, web_phone.<scenario>)."""

import json
import struct
import time
import unittest
import urllib.request

from PIL import Image, ImageChops

from bidtally_driver import build
from bidtally_driver.browser import Keys, make_browser, message_box_copy
from bidtally_driver.case import BrowserCase
from bidtally_driver.checks import check, check_equal
from bidtally_driver.model import Tally

# The designed main window (6870 twips across at 15 a pixel, and the menu and status bars) with the frame the
# browser's window system draws around it.
MAIN_SIZE = (466, 391)
ENDED = "Bidtally has ended. To start it again, reload this page."
DARK_RED = (64, 0, 0)
DARK_PURPLE = (64, 0, 64)
CHECK_QUESTION = ("Please be sure these scores are correct.  There's no way to correct wrong scores or bags!  Do you "
                  "need to change anything?")
COVERED = "The phone's keyboard covers a part of Bidtally. Close the keyboard to see all of it."

# Where things are in the main window, in its pixels from the top left of its frame (the program's pixels are the
# page's CSS pixels).
FILE_MENU = (22, 34)
HELP_MENU = (55, 34)
VERSIONS = (96, 86)
FIRST_HAND = (60, 112)
HAND_PITCH = 13
NAMES = ((257, 86), (385, 86))
SCORES = ((233, 294), (361, 294))
BAGS = ((297, 294), (425, 294))
SCORE_BUTTON = (241, 321)
STATUS_LINE = (100, 378)
HELP_ITEMS = {"info": (91, 55), "about": (91, 75)}
# In About and the information dialog, from the top left of their frames.
ABOUT_OK = (336, 212)
ABOUT_SPLASH = (336, 246)
INFO_ADDRESS = (67, 74)


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError("not a PNG picture")
    return struct.unpack(">II", data[16:24])


def has_colour(image, colour):
    return any(found == colour for _, found in image.getcolors(1 << 16))


def inside(inner, outer):
    return outer[0] <= inner[0] and inner[2] <= outer[2] and outer[1] <= inner[1] and inner[3] <= outer[3]


class PageCase(BrowserCase):
    """A scenario on the session's browser, of the class's engine."""

    engine = "chromium"

    def make_session(self):
        from bidtally_driver import browser
        return browser.BrowserSession(self.session_name(), site=self.program(), engine=self.engine,
                                      browser_arguments=self.browser_arguments, grant_clipboard=self.grant_clipboard)

    def setUp(self):
        super().setUp()
        self.browser = self.s.browser
        self.server = self.s.server
        self.drawn_main = None
        self.hands = {version: build.lines(version) for version in build.versions()}

    # Steps a person takes.
    def start(self, browser=None):
        """Opens the page and waits for the splash: returns its box."""
        browser = browser or self.browser
        browser.open()
        browser.wait_running()
        return browser.wait_drawn(lambda box: box[2] - box[0] > 100, "the splash to be drawn")

    def main_window(self, browser=None):
        """Waits for the main window at its designed size; returns its box."""
        browser = browser or self.browser
        box = browser.wait_drawn(lambda box: (box[2] - box[0], box[3] - box[1]) == MAIN_SIZE,
                                 "the main window at its designed size")
        self.drawn_main = box
        self.active_title = browser.screenshot().getpixel((box[0] + 200, box[1] + 12))
        return box

    def start_past_splash(self):
        splash = self.start()
        self.browser.click_at((splash[0] + splash[2]) // 2, (splash[1] + splash[3]) // 2)
        return self.main_window()

    def assert_centred(self, box, what):
        width, height = self.browser.canvas_size()
        self.assertLessEqual(abs((box[0] + box[2]) - width), 2, f"{what} is not in the middle across: {box}")
        self.assertLessEqual(abs((box[1] + box[3]) - height), 2, f"{what} is not in the middle down: {box}")

    def press_for_box(self, key):
        """Presses a key that brings up a message box; waits for the box to be drawn."""
        before = self.browser.screenshot()
        self.browser.keys(key)
        self.box = self.new_window(before, "a message box")
        self.box_shot = self.browser.screenshot()

    def close_box(self, key):
        """Answers the message box in front with a key; waits until it has gone and the main window is active."""
        self.browser.keys(key)
        self.wait_box_gone()

    def wait_box_gone(self):
        box = self.box

        def gone():
            shot = self.browser.screenshot()
            return (ImageChops.difference(shot.crop(box), self.box_shot.crop(box)).getbbox() is not None
                    and self.title_active(shot))
        self.browser.wait_until(gone, "the message box to go and the main window to be active again", 15)

    def title_active(self, shot):
        main = self.drawn_main
        return shot.getpixel((main[0] + 200, main[1] + 12)) == self.active_title

    def read_message_box(self, expected, what):
        """Copies the message box in front with Ctrl+C, as a person can, and compares what it says."""
        self.browser.chord(Keys.CONTROL, "c")
        self.browser.wait_clipboard(expected, what)

    def new_window(self, before, what):
        """Waits for a window drawn over the screen shot before, drawn whole (the same on two screen shots in a
        row, so that a slow moment cannot have half of it taken for all of it); returns its box."""
        last = [None]

        def changed():
            shot = self.browser.screenshot()
            box = self.changed_box(shot, before)
            if not (box and box[2] - box[0] > 40 and box[3] - box[1] > 20):
                return None
            settled = last[0] is not None and not ImageChops.difference(shot, last[0]).getbbox()
            last[0] = shot
            return box if settled else None
        return self.browser.wait_until(changed, what, 15)

    def scale(self):
        """Screen shot pixels to a pixel of the program."""
        return 1

    def outside_clock(self, image, reference):
        """The screen shot image with the status bar's clock as reference has it: the clock may turn a minute
        between two screen shots, and what changed besides is what a step made."""
        main = self.drawn_main
        if main is None:
            return image
        scale = self.scale()
        clock = tuple(round(value * scale) for value in
                      (main[0] + (main[2] - main[0]) // 2, main[3] - 22, main[2], main[3]))
        image = image.copy()
        image.paste(reference.crop(clock), clock[:2])
        return image

    def changed_box(self, image, reference):
        """The box of what differs between two screen shots, but for the status bar's clock."""
        return ImageChops.difference(self.outside_clock(image, reference), reference).getbbox()

    def same_outside_clock(self, image, reference):
        """Two screen shots alike but for the status bar's clock."""
        return self.changed_box(image, reference) is None

    def assert_same_outside_clock(self, reference, message):
        self.assertTrue(self.same_outside_clock(self.browser.screenshot(), reference), message)


class PageScenarios:
    """The page's scenarios, the same in every engine (PageCase's subclasses below name the engine)."""

    def test_page_and_manifest(self):
        with urllib.request.urlopen(self.server.url) as response:
            self.assertEqual(response.headers["Cache-Control"], "no-store")
            page = response.read().decode()
        self.assertIn("Bidtally is loading…", page, "the line shown while the page loads")
        browser = self.browser
        browser.open()
        self.assertEqual(browser.title(), self.info.name)
        browser.wait_running()
        links = browser.script(
            "return Object.fromEntries([...document.querySelectorAll('link[rel]')].map(l => [l.rel, l.href]))")
        with urllib.request.urlopen(links["icon"]) as response:
            self.assertEqual(response.headers["Content-Type"], "image/png")
            self.assertEqual(png_size(response.read()), (32, 32))
        with urllib.request.urlopen(links["manifest"]) as response:
            manifest = json.load(response)
        self.assertEqual(manifest["name"], self.info.name)
        self.assertEqual(manifest["display"], "standalone")
        sizes = {}
        for icon in manifest["icons"]:
            with urllib.request.urlopen(self.server.url + icon["src"]) as response:
                sizes[icon["sizes"]] = png_size(response.read())
        self.assertEqual(sizes, {"192x192": (192, 192), "512x512": (512, 512)})
        if self.engine == "chromium":
            # The browser reads the manifest too, as an installable app's (Chromium says what it made of it).
            self.assertEqual(browser.cdp("Page.getAppManifest")["errors"], [])

    def crippled_browser(self, needed):
        """A browser of this engine with WebAssembly or WebGL turned off, as a policy or a driver can."""
        options = {
            ("chromium", "WebAssembly"): {},
            ("chromium", "WebGL"): {"arguments": ("--disable-webgl", "--disable-3d-apis")},
            ("firefox", "WebAssembly"): {"preferences": {"javascript.options.wasm": False}},
            ("firefox", "WebGL"): {"preferences": {"webgl.disabled": True}},
            # WebKitGTK has no setting that turns WebAssembly off, and its JavaScript engine's own options
            # (JSC_useWebAssembly) do not reach the page's process.
            ("webkit", "WebAssembly"): None,
            ("webkit", "WebGL"): {"arguments": ("--enable-webgl=false",)},
        }[self.engine, needed]
        if options is None:
            self.skipTest(f"{self.engine} cannot be started without {needed}")
        arguments = options.pop("arguments", ())
        browser = make_browser(self.engine, self.server, arguments, **options)
        self.addCleanup(browser.close)
        if self.engine == "chromium" and needed == "WebAssembly":
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
        return browser

    def test_browser_without_webassembly_or_webgl(self):
        for needed in ("WebAssembly", "WebGL"):
            with self.subTest(needed=needed):
                self.server.requests.clear()
                browser = self.crippled_browser(needed)
                browser.open()
                browser.wait_until(lambda: browser.data("unsupported"), "the page to say it cannot run")
                self.assertEqual(browser.message(), f"Bidtally cannot run in this browser: it needs {needed}, "
                                                    "which this browser does not have or has turned off.")
                self.assertNotIn("/bidtally.wasm", self.server.requests, "the program was fetched all the same")
                browser.close()

    def test_splash_and_its_click(self):
        browser = self.browser
        splash = self.start()
        self.assert_centred(splash, "the splash")
        # The splash stays until clicked (well within its wait).
        time.sleep(1)
        self.assertEqual(browser.windows()[0], splash, "the splash changed before it was clicked")
        browser.click_at((splash[0] + splash[2]) // 2, (splash[1] + splash[3]) // 2)
        main = self.main_window()
        self.assert_centred(main, "the main window")
        # The page around the window is plain: one colour from edge to edge outside it.
        _, image = browser.windows()
        width, height = image.size
        ground = image.getpixel((0, 0))
        for point in ((width - 1, 0), (0, height - 1), (width - 1, height - 1), (main[0] - 5, main[1] - 5)):
            self.assertEqual(image.getpixel(point), ground, f"the page is not plain at {point}")

    def test_hands_copied_by_keyboard_and_by_double_click(self):
        browser = self.browser
        hands = self.hands["12 Hand"]
        main = self.start_past_splash()
        written = len(browser.program_console())
        # The focus starts on "Enter Score"; Tab goes to the version list, where Down picks "12 Hand"; Tab again
        # goes to its hands.
        browser.keys(Keys.TAB, Keys.DOWN, Keys.TAB, Keys.HOME, Keys.ENTER)
        browser.wait_clipboard(hands[0], "hand 1 copied by Enter")
        browser.keys(Keys.DOWN, Keys.ENTER)
        browser.wait_clipboard(hands[1], "hand 2 copied by Enter")
        # The highlight stands on hand 2's row, the middle of each row a pitch below the one above it.
        middles = [(main[0] + FIRST_HAND[0], main[1] + FIRST_HAND[1] + HAND_PITCH * row) for row in range(3)]
        band = self.highlighted_row()
        self.assertTrue(middles[1][1] - HAND_PITCH / 2 <= band[1] and band[3] <= middles[1][1] + HAND_PITCH / 2 + 1,
                        f"the highlight {band} is not on hand 2, whose row's middle is at {middles[1][1]}")
        # A double-click on hand 3, below the highlighted one, copies it; one on hand 2 copies that.
        browser.click_at(*middles[2], double=True)
        browser.wait_clipboard(hands[2], "hand 3 copied by a double-click")
        browser.click_at(*middles[1], double=True)
        browser.wait_clipboard(hands[1], "hand 2 copied by a double-click")
        if self.engine == "chromium":
            # A double-click on hand 1 on a page still busy with its first click, which gets the second 0.6 s after
            # it was made: a double-click all the same.
            browser.double_click_late(*middles[0], 0.6)
            browser.wait_clipboard(hands[0], "hand 1 copied by a double-click that reached a busy page late")
        # A copy says nothing in the browser's console: the notice line says it.
        self.assertEqual(browser.program_console()[written:], [], "the page wrote to the console on a copy")

    def test_copies_the_browser_refuses(self):
        browser = self.browser
        hands = self.hands["12 Hand"]
        main = self.start_past_splash()
        browser.keys(Keys.TAB, Keys.DOWN, Keys.TAB, Keys.HOME, Keys.ENTER)
        browser.wait_clipboard(hands[0], "hand 1 copied by a person")
        # The next hand, asked for by no person: the browser refuses the copy, and the notice line says so in red.
        browser.keys_without_a_user(["ArrowDown", "Enter"])
        notice = (main[0] + 190, main[3] - 45, main[2] - 4, main[3] - 22)
        browser.wait_until(lambda: has_colour(browser.screenshot().crop(notice), DARK_RED),
                           "the notice of a refused hand copy, in dark red")
        self.assertFalse(has_colour(browser.screenshot().crop(notice), DARK_PURPLE),
                         "the notice still claims the hand was copied")
        self.assertEqual(browser.clipboard(), hands[0], "the refused copy changed the clipboard")
        # A game posted by no person: the report's copy is refused, and a message box says so.
        browser.keys_without_a_user(["Shift+Tab", "Shift+Tab", "Enter"] + ["Shift+Tab"] * 4
                                    + ["2", "Tab", "3", "Tab", "4", "Tab", "5", "Tab", "Enter", "n"])
        self.read_message_box(message_box_copy(
            "Error", "The score report could not be copied to the clipboard.", ["OK"]), "the refused report's message")

    def test_hand_copied_though_the_page_is_busy_after_the_key(self):
        """A slow page, busy for longer after the player's Enter than the browser lets a page write its clipboard
        after a user's action: the hand is still copied when its flash ends, late."""
        browser = self.browser
        hands = self.hands["12 Hand"]
        main = self.start_past_splash()
        browser.keys(Keys.TAB, Keys.DOWN, Keys.TAB, Keys.HOME, Keys.ENTER)
        browser.wait_clipboard(hands[0], "hand 1 copied")
        browser.keys(Keys.DOWN)
        # The page's next Enter is followed by work that holds it for 6 s, from the moment the program has had the
        # key: the flash's end, and the copy, come after that.
        browser.script("""
            const busy = arguments[0] * 1000;
            window.addEventListener('keydown', (event) => {
                if (event.key !== 'Enter' || document.body.dataset.busy)
                    return;
                document.body.dataset.busy = 'yes';
                setTimeout(() => {
                    const end = performance.now() + busy;
                    while (performance.now() < end) {}
                    document.body.dataset.busy = 'done';
                }, 0);
            }, true);""", 6)
        browser.keys(Keys.ENTER)
        browser.wait_until(lambda: browser.data("busy") == "done", "the page's work after the Enter", 30)
        browser.wait_clipboard(hands[1], "hand 2 copied after the page's work")
        notice = browser.screenshot().crop((main[0] + 190, main[3] - 45, main[2] - 4, main[3] - 22))
        self.assertTrue(has_colour(notice, DARK_PURPLE), "the notice does not say the hand was copied")
        self.assertFalse(has_colour(notice, DARK_RED), "the notice says the copy failed")

    def test_keys_at_once_after_an_answer(self):
        """A page too busy to keep up with its keyboard gets the keys after an answer all at once: they go on to the
        window that is next, and none answers the box again (which would post the game twice)."""
        browser = self.browser
        self.start_past_splash()
        tally = Tally("Vara", "Vorn")
        browser.keys(Keys.ENTER)  # "Enter Score"
        for _ in range(4):
            browser.chord(Keys.SHIFT, Keys.TAB)
        for index, value in enumerate((250, 3, -100, 1)):
            self.type_into(index, str(value))
            browser.keys(Keys.TAB)
        self.press_for_box(Keys.ENTER)  # "Post Score": "Check your Scores!"
        # No, from a script: the game is posted, the browser refuses the report's copy, and the message that says
        # so is answered by the Enter that comes at once.
        browser.keys_without_a_user(["Tab", "Enter", "Enter"], gap=0)
        tally.post(250, 3, -100, 1)
        self.wait_box_gone()
        self.post(120, 9, 80, 0)
        tally.post(120, 9, 80, 0)
        browser.wait_clipboard(tally.report(), "the report of the 2nd game")

    def highlighted_row(self):
        """Where the list's highlight is drawn under the menu bar in its main colour: the highlight is shaded, so
        this is a band across the highlighted row, within it."""
        main = self.drawn_main
        _, image = self.browser.windows()
        image = image.crop((0, main[1] + 60, image.size[0], image.size[1]))
        highlight = self.selection_colour(image)
        solid = Image.new("RGB", image.size, highlight)
        mask = ImageChops.difference(image, solid).convert("L").point(lambda v: 255 if v == 0 else 0)
        box = mask.getbbox()
        self.assertIsNotNone(box, "no highlighted row is drawn")
        return box[0], box[1] + main[1] + 60, box[2], box[3] + main[1] + 60

    @staticmethod
    def selection_colour(image):
        # Qt's highlight: the most frequent colour that is strongly blue (not the cyan of a team).
        counts = {}
        for count, colour in image.getcolors(1 << 20):
            red, green, blue = colour
            if blue > 150 and blue - red > 60 and blue - green > 30:
                counts[colour] = count
        if not counts:
            raise AssertionError("no selection colour is drawn")
        return max(counts, key=counts.get)

    def post(self, left, left_bags, right, right_bags, expected_checks=()):
        """Enters a game from the keyboard, answers the checks it meets, and posts it by answering No.
        The focus is on "Enter Score" before and after."""
        browser = self.browser
        browser.keys(Keys.ENTER)  # "Enter Score": the entry opens, the focus stays on its button
        for check_ in expected_checks:
            self.answer_check(*check_)
        # Back from the button to the first box: four boxes before it.
        for _ in range(4):
            browser.chord(Keys.SHIFT, Keys.TAB)
        for index, value in enumerate((left, left_bags, right, right_bags)):
            if value is not None:
                self.type_into(index, str(value))
            browser.keys(Keys.TAB)
        self.press_for_box(Keys.ENTER)  # "Post Score"
        self.read_message_box(message_box_copy("Check your Scores!", CHECK_QUESTION, ["&Yes", "&No"]),
                              'the question "Check your Scores!"')
        self.close_box("n")

    def type_into(self, index, value):
        """Types into the entry's box: a score box is emptied first; a bag list takes the typed number."""
        if index in (0, 2):
            self.browser.chord(Keys.CONTROL, "a")
        self.browser.keys(value)

    def answer_check(self, fields, text, title="Error"):
        """Fills the boxes given ((index, value), ...), posts, reads the check message and answers it."""
        browser = self.browser
        for _ in range(4):
            browser.chord(Keys.SHIFT, Keys.TAB)
        for index in range(4):
            for field, value in fields:
                if field == index:
                    self.type_into(index, value)
            browser.keys(Keys.TAB)
        self.press_for_box(Keys.ENTER)
        self.read_message_box(message_box_copy(title, text, ["OK"]), f"the message {text!r}")
        self.close_box(Keys.ENTER)

    def test_round_of_games_with_a_penalty_and_every_check(self):
        browser = self.browser
        self.start_past_splash()
        tally = Tally("Vara", "Vorn")
        checks = [
            ((), "Please enter Vara team's score!"),
            (((0, "250"),), "Please enter Vara team's number of bags!"),
            (((1, "3"),), "Please enter Vorn team's score!"),
            (((2, "-100"),), "Please enter Vorn team's number of bags!"),
            (((3, "1"), (0, "25x")), "Please enter a valid number in the Score"),
            (((0, "2.5"),), "Please enter a valid number in the Score"),
            (((0, "10000"),), "Please enter a valid number for Vara team's score."),
            (((0, "250"), (2, "-10000")), "Please enter a valid number for Vorn team's score."),
        ]
        browser.keys(Keys.ENTER)
        for fields, text in checks:
            self.answer_check(fields, text)
        # All good now: "Check your Scores!" answered Yes keeps the entry open; No posts it.
        for _ in range(4):
            browser.chord(Keys.SHIFT, Keys.TAB)
        browser.keys(Keys.TAB, Keys.TAB)
        browser.chord(Keys.CONTROL, "a")
        browser.keys("-100", Keys.TAB, Keys.TAB)
        self.press_for_box(Keys.ENTER)
        question = message_box_copy("Check your Scores!", CHECK_QUESTION, ["&Yes", "&No"])
        self.read_message_box(question, 'the question "Check your Scores!"')
        self.close_box(Keys.ENTER)  # Yes, the default: nothing is posted
        self.press_for_box(Keys.ENTER)  # "Post Score" again
        self.read_message_box(question, 'the question "Check your Scores!" asked again')
        self.close_box("n")
        tally.post(250, 3, -100, 1)
        browser.wait_clipboard(tally.report(), "the report of the 1st game")
        self.assertEqual(tally.report(), "Score results after the 1st game are:  Vara team's score is 250 with 3 "
                                         "bags.  Vorn team's score is -100 with 1 bag.")
        # Vara's bags reach 12: 100 off, 2 left.
        self.post(120, 9, 80, 0)
        tally.post(120, 9, 80, 0)
        browser.wait_clipboard(tally.report(), "the report of the 2nd game, with Vara's penalty")
        self.assertEqual(tally.report(), "Score results after the 2nd game are:  Vara team's score is 270 with 2 "
                                         "bags.  Vorn team's score is -20 with 1 bag.")

        # Team names with an emoji and in a right-to-left script, pasted as a player pastes them.
        names = ["Spades \U0001F0A1 \u2660", "\u05e2\u05d1\u05e8\u05d9\u05ea"]
        browser.keys(Keys.TAB, Keys.TAB, Keys.TAB)  # the version list, the hands, the left team's name
        for number, name in enumerate(names):
            if number:
                browser.keys(Keys.TAB)
            browser.set_clipboard(name)
            browser.chord(Keys.CONTROL, "a")
            browser.chord(Keys.CONTROL, "v")
        # Back from the right team's name to "Enter Score": the left name, the hands, the version list, the button.
        for _ in range(4):
            browser.chord(Keys.SHIFT, Keys.TAB)
        tally.names = names
        self.post("-40", 2, "9999", 4,
                  expected_checks=[((), f"Please enter {names[0]} team's score!"),
                                   (((0, "-40"), (1, "2")), f"Please enter {names[1]} team's score!")])
        tally.post(-40, 2, 9999, 4)
        browser.wait_clipboard(tally.report(), "the report of the 3rd game under the new names")

    def test_about_and_the_information_dialog(self):
        browser = self.browser
        main = self.start_past_splash()
        before = browser.screenshot()
        browser.chord(Keys.ALT, "h")
        browser.keys("a")  # "&About "
        about = self.new_window(before, "About")
        self.assertTrue(inside(about, main), f"About {about} is not over the main window {main}")
        # Modal: a click on the main window's "Enter Score" does nothing while About is up.
        with_about = browser.screenshot()
        browser.click_at(main[0] + 240, main[1] + 320)
        time.sleep(0.5)
        self.assert_same_outside_clock(with_about, "the main window answered a click under About")
        # The splash from About, over it; a click ends it and About stays.
        browser.keys(Keys.TAB)  # from OK to "Splash Screen"
        time.sleep(0.5)
        with_about = browser.screenshot()
        browser.keys(Keys.SPACE)
        splash = self.new_window(with_about, "the splash over About")
        self.assertGreater(splash[2] - splash[0], about[2] - about[0], "the splash is not the splash")
        browser.click_at((splash[0] + splash[2]) // 2, (splash[1] + splash[3]) // 2)
        browser.wait_until(lambda: self.same_outside_clock(browser.screenshot(), with_about),
                           "About to be as it was once the splash has gone")
        browser.chord(Keys.SHIFT, Keys.TAB)  # back to OK
        browser.keys(Keys.ENTER)
        browser.wait_until(lambda: self.same_outside_clock(browser.screenshot(), before),
                           "About to have gone", 15)

        # The information dialog: its address, focused, copied with Space.
        browser.chord(Keys.ALT, "h")
        browser.keys("m")  # "&More Vorn Duruvi Info..."
        info = self.new_window(before, "the information dialog")
        browser.keys(Keys.SPACE)
        browser.wait_clipboard(self.info.vorn_info_address, "the address copied from the information dialog")
        # Enter and Escape leave it open; its close box shuts it, and the keyboard is back on the main window.
        with_info = browser.screenshot()
        browser.keys(Keys.ENTER, Keys.ESCAPE)
        time.sleep(0.5)
        self.assert_same_outside_clock(with_info, "Enter or Escape changed the information dialog")
        browser.click_at(info[2] - 12, info[1] + 12)
        # Off the main window, which lay under the close box: a tooltip that showed there would stay in the way.
        browser.move_to(2, 2)
        browser.wait_until(lambda: self.same_outside_clock(browser.screenshot(), before),
                           "the information dialog to have gone")
        browser.keys(Keys.TAB, Keys.DOWN, Keys.TAB, Keys.HOME, Keys.ENTER)
        browser.wait_clipboard(self.hands["12 Hand"][0], "a hand copied once the dialog has gone")

    def test_keyboard_alone(self):
        browser = self.browser
        splash = self.start()
        browser.keys(Keys.ENTER)  # ends the splash's wait
        self.main_window()
        browser.keys(Keys.ENTER)  # "Enter Score", which has the keyboard
        self.press_for_box(Keys.ENTER)
        self.read_message_box(message_box_copy("Error", "Please enter Vara team's score!", ["OK"]),
                              "the first check, reached by keyboard")
        self.close_box(Keys.ESCAPE)
        browser.keys(Keys.TAB, Keys.DOWN, Keys.DOWN, Keys.TAB, Keys.END, Keys.ENTER)
        browser.wait_clipboard(self.hands["15 Hand"][-1], "the last hand of \"15 Hand\"")
        browser.chord(Keys.ALT, "f")
        browser.keys("x")  # "E&xit"
        browser.wait_until(lambda: browser.data("ended"), "the page to say Bidtally has ended")
        self.assertEqual(browser.message(), ENDED)
        self.assertIsNotNone(splash)

    def test_start_with_the_server_gone(self):
        browser = self.browser
        self.start()
        wanted = {"/", "/index.html", "/bidtally.js", "/bidtally.wasm", "/qtloader.js", "/manifest.webmanifest"}

        def kept():
            return set(browser.async_script(
                "const done = arguments[arguments.length - 1];"
                "navigator.serviceWorker.ready"
                "  .then(() => caches.keys())"
                "  .then((names) => Promise.all(names.map((name) => caches.open(name).then((c) => c.keys()))))"
                "  .then((lists) => done(lists.flat().map((r) => new URL(r.url).pathname)), () => done([]));"))
        browser.wait_until(lambda: wanted <= kept(), "the service worker to keep the page's files", 30)
        # A first visit fetches the program once.
        self.assertEqual(self.server.requests.count("/bidtally.wasm"), 1, self.server.requests)
        self.server.stop()
        with self.assertRaises(OSError):
            urllib.request.urlopen(self.server.url, timeout=5)
        browser.reload()
        browser.wait_running()
        splash = browser.wait_drawn(lambda box: box[2] - box[0] > 100, "the splash without the server")
        browser.click_at((splash[0] + splash[2]) // 2, (splash[1] + splash[3]) // 2)
        self.main_window()
        browser.keys(Keys.TAB, Keys.DOWN, Keys.TAB, Keys.HOME, Keys.ENTER)
        browser.wait_clipboard(self.hands["12 Hand"][0], "a hand copied in the page started without the server")

    def test_exit(self):
        browser = self.browser
        main = self.start_past_splash()
        before = browser.screenshot()
        browser.click_at(main[0] + FILE_MENU[0], main[1] + FILE_MENU[1])  # "File", on the menu bar under the title
        menu = self.new_window(before, "the File menu")
        browser.click_at(menu[0] + 30, (menu[1] + menu[3]) // 2 + 4)  # its one item, "Exit"
        browser.wait_until(lambda: browser.data("ended"), "the page to say Bidtally has ended")
        self.assertEqual(browser.message(), ENDED)
        self.assertFalse(browser.canvas_shown(), "the program's screen is still shown after Exit")
        self.assertNotIn("Application exit", browser.body_text())


class ChromiumPage(PageScenarios, PageCase):
    engine = "chromium"


class FirefoxPage(PageScenarios, PageCase):
    engine = "firefox"


class WebKitPage(PageScenarios, PageCase):
    engine = "webkit"


class PhoneTest(PageCase):
    """The page on a phone, as Chromium's device emulation makes one (three device pixels to a CSS pixel, a touch
    screen), played by touch. Points are the page's CSS pixels, which are the program's; screenshots are in the
    phone's own pixels."""

    engine = "chromium"
    ratio = 3

    def phone(self, width, height):
        self.browser.emulate_phone(width, height, self.ratio)

    # What is drawn, in the program's pixels.
    def scale(self):
        return self.browser.shot_scale()

    def to_program(self, box):
        scale = self.scale()
        return tuple(round(value / scale) for value in box) if box else None

    def device(self, point):
        scale = self.scale()
        return round(point[0] * scale), round(point[1] * scale)

    def drawn(self):
        """The box of all that is drawn on the page's ground, in the program's pixels."""
        return self.to_program(self.browser.windows()[0])

    def wait_drawn(self, predicate, what, timeout=30):
        box = self.browser.wait_drawn(lambda shot: predicate(self.to_program(shot)), what, timeout)
        return self.to_program(box)

    def screen_box(self):
        view = self.browser.viewport()
        return (0, 0, view["width"], view["height"])

    def assert_on_screen(self, box, what):
        screen = self.screen_box()
        self.assertTrue(box and inside(box, screen), f"{what} {box} does not stand whole on the screen {screen}")

    def tap(self, point, hold=0.0, late=0.0):
        self.browser.tap(*point, hold=hold, late=late)

    def at(self, offset):
        return self.drawn_main[0] + offset[0], self.drawn_main[1] + offset[1]

    def title_active(self, shot):
        main = self.drawn_main
        return shot.getpixel(self.device((main[0] + 200, main[1] + 12))) == self.active_title

    def start_by_touch(self):
        """Opens the page, taps the splash away and waits for the main window whole at its designed size (in the
        program's pixels): returns its box."""
        self.browser.open()
        self.browser.wait_running()
        splash = self.wait_drawn(lambda box: box[2] - box[0] > 100, "the splash to be drawn")
        self.assert_on_screen(splash, "the splash")
        self.tap(((splash[0] + splash[2]) // 2, (splash[1] + splash[3]) // 2))
        main = self.wait_drawn(lambda box: (box[2] - box[0], box[3] - box[1]) == MAIN_SIZE,
                               "the main window at its designed size")
        self.drawn_main = main
        self.active_title = self.browser.screenshot().getpixel(self.device((main[0] + 200, main[1] + 12)))
        return main

    def tap_for_window(self, point, what):
        """Taps what opens a window (a dialog, a list): waits for it to be drawn whole; returns its box."""
        before = self.browser.screenshot()
        self.tap(point)
        return self.to_program(PageCase.new_window(self, before, what))

    def tap_for_box(self, point):
        """Taps what brings up a message box; waits for it to be drawn, checks that it stands whole on the screen,
        and returns its frame."""
        before = self.browser.screenshot()
        self.tap(point)
        PageCase.new_window(self, before, "a message box")
        box = self.front_window("the message box")
        self.box, self.box_shot = tuple(round(v * self.scale()) for v in box), self.browser.screenshot()
        self.assert_on_screen(box, "the message box")
        return box

    def tap_for_dialog(self, point, what):
        """Taps what opens a dialog (About, the information dialog); returns its frame once it is drawn whole."""
        before = self.browser.screenshot()
        self.tap(point)
        PageCase.new_window(self, before, what)
        return self.front_window(what)

    def front_window(self, what):
        """The frame of the active window over the main window, whose middle is the main window's (a message box)
        or the screen's (a dialog): found from its title bar, of the active windows' colour, straight above that
        middle, and as far below it as its top is above."""
        shot = self.browser.screenshot()
        main = self.drawn_main
        centre = ((main[0] + main[2]) / 2, (main[1] + main[3]) / 2)
        x, y = self.device(centre)
        scale = self.scale()
        top = y
        while top > 0 and shot.getpixel((x, top)) != self.active_title:
            top -= 1
        check(top > 0, f"no title bar of {what} above the middle of the main window")
        while top > 0 and shot.getpixel((x, top - 1)) == self.active_title:
            top -= 1
        left, right = x, x
        while left > 0 and shot.getpixel((left - 1, top)) == self.active_title:
            left -= 1
        while right < shot.width - 1 and shot.getpixel((right + 1, top)) == self.active_title:
            right += 1
        # The title bar stands 4 pixels in from the frame at the top and the sides.
        box_left, box_top, box_right = left / scale - 4, top / scale - 4, (right + 1) / scale + 4
        middle = (box_left + box_right) / 2
        height = 2 * (centre[1] - box_top)
        check(abs(middle - centre[0]) <= 2 or what != "the message box",
              f"{what} ({box_left}, {box_top}, {box_right}) is not in the middle of the main window")
        if what != "the message box":
            screen = self.screen_box()
            height = 2 * ((screen[1] + screen[3]) / 2 - box_top)
        return round(box_left), round(box_top), round(box_right), round(box_top + height)

    def tap_box_button(self, box, button, buttons):
        """Taps a button of the message box: its buttons stand in a row at its bottom right, 86 pixels apart, the
        last 55 pixels in from its right and 25 up from its bottom."""
        from_right = buttons - 1 - button
        self.tap((box[2] - 55 - from_right * 86, box[3] - 25))
        self.wait_box_gone()

    def read_box(self, expected, what):
        """What the box in front says: its title, text and buttons, as Ctrl+C copies them (a test's keyboard has
        the Ctrl key that a phone's has not)."""
        self.browser.chord(Keys.CONTROL, "c")
        self.browser.wait_clipboard(expected, what)

    def open_dialog(self, name, what):
        """Opens About or the information dialog from the Help menu by taps: returns its frame and how the screen
        was before."""
        before = self.browser.screenshot()
        return self.tap_for_dialog(self.help_item(name), what), before

    def close_by_tap(self, point, before, what):
        """Taps what closes a window, and waits for the screen to be as it was before it opened."""
        self.tap(point)
        self.browser.wait_until(lambda: self.same_outside_clock(self.browser.screenshot(), before), what, 15)

    def splash_from_about(self, about):
        """The splash from About's "Splash Screen", over About: stands whole on the screen; a tap ends it."""
        splash = self.tap_for_window((about[0] + ABOUT_SPLASH[0], about[1] + ABOUT_SPLASH[1]),
                                     "the splash over About")
        self.assertGreater(splash[2] - splash[0], about[2] - about[0], "the splash is not the splash")
        self.assert_on_screen(splash, "the splash over About")
        self.tap(((splash[0] + splash[2]) // 2, (splash[1] + splash[3]) // 2))
        main_width = self.drawn_main[2] - self.drawn_main[0]
        self.browser.wait_until(lambda: self.drawn()[2] - self.drawn()[0] == main_width, "the splash to go", 15)

    def help_item(self, name):
        """Opens the Help menu by a tap; returns where its item ("info" or "about") is drawn."""
        before = self.browser.screenshot()
        self.tap(self.at(HELP_MENU))
        self.browser.wait_until(lambda: self.changed_box(self.browser.screenshot(), before),
                                "the Help menu to open")
        time.sleep(0.3)
        return self.at(HELP_ITEMS[name])

    def assert_sharp(self):
        """Drawn at a whole number of the phone's pixels to a pixel of the program, onto a canvas of the phone's
        own pixels: nothing scaled between the program and the screen. Returns that number."""
        view = self.browser.viewport()
        ratio = view["ratio"] * view["scale"]
        self.assertAlmostEqual(ratio, round(ratio), delta=1e-3, msg=f"the program draws at {ratio} pixels a pixel")
        self.assertGreaterEqual(round(ratio), 2, "the program does not draw at the phone's resolution")
        canvas = self.browser.script(
            "const canvas = document.getElementById('screen');"
            "return [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]")
        self.assertEqual((canvas[0], canvas[1]), (round(canvas[2] * ratio), round(canvas[3] * ratio)),
                         "the canvas is not of the phone's pixels")
        return round(ratio)

    def assert_page_stays(self, what):
        """The page neither scrolls nor zooms: swipes across it, a double tap and a pinch on its ground change
        nothing of how it is shown."""
        before = self.browser.viewport()
        width, height = before["width"], before["height"]
        self.browser.swipe((width - 10, height - 10), (10, height - 10))
        self.browser.swipe((10, height - 10), (width - 10, height - 10))
        self.browser.double_tap(4, height - 4)
        self.browser.pinch((width // 2, height - 20), 60)
        time.sleep(0.5)
        after = self.browser.viewport()
        for key in ("width", "height", "scale", "left", "top", "scroll_x", "scroll_y"):
            self.assertAlmostEqual(after[key], before[key], delta=1e-3, msg=f"{what}: the page's {key} changed")
        self.assertLessEqual(after["scroll_width"], after["width"], f"{what}: the page is wider than the screen")

    def fits(self, width, height):
        self.phone(width, height)
        main = self.start_by_touch()
        self.assert_on_screen(main, "the main window")
        ratio = self.assert_sharp()
        # Drawn as designed, at a whole number of the phone's pixels to each of its own.
        box, _ = self.browser.windows()
        self.assertEqual((box[2] - box[0], box[3] - box[1]), (MAIN_SIZE[0] * ratio, MAIN_SIZE[1] * ratio),
                         "the main window is not its designed picture, scaled")
        self.assert_page_stays("the main window up")
        # About, the splash over it, the information dialog: each whole on the screen.
        about, before = self.open_dialog("about", "About")
        self.assert_on_screen(about, "About")
        self.splash_from_about(about)
        self.close_by_tap((about[0] + ABOUT_OK[0], about[1] + ABOUT_OK[1]), before, "About to go")
        info, before = self.open_dialog("info", "the information dialog")
        self.assert_on_screen(info, "the information dialog")
        self.close_by_tap((info[2] - 12, info[1] + 12), before, "the information dialog to go")
        # The message boxes, the widest with the question.
        self.tap(self.at(SCORE_BUTTON))  # "Enter Score"
        box = self.tap_for_box(self.at(SCORE_BUTTON))  # "Post Score", with nothing entered
        self.read_box(message_box_copy("Error", "Please enter Vara team's score!", ["OK"]), "the first check")
        self.tap_box_button(box, 0, 1)
        for score, bags in zip(SCORES, BAGS):
            self.tap(self.at(score))
            self.keyboard("numeric", "a score box")
            self.browser.type_on_phone("10")
            self.tap(self.at(bags))
            self.keyboard("numeric", "a bag box")
            self.browser.type_on_phone("1")
        box = self.tap_for_box(self.at(SCORE_BUTTON))
        self.read_box(message_box_copy("Check your Scores!", CHECK_QUESTION, ["&Yes", "&No"]), "the question")
        self.tap_box_button(box, 0, 2)  # Yes: nothing posted

    def test_fits_at_360(self):
        self.fits(360, 780)

    def test_fits_at_390(self):
        self.fits(390, 844)

    def test_fits_at_430(self):
        self.fits(430, 932)

    def test_fits_turned(self):
        self.fits(844, 390)

    def test_turned_while_running(self):
        self.phone(390, 844)
        main = self.start_by_touch()
        self.assert_on_screen(main, "the main window upright")
        self.phone(844, 390)
        self.browser.wait_until(lambda: self.browser.viewport()["width"] > self.browser.viewport()["height"],
                                "the page to be turned")
        main = self.wait_drawn(lambda box: (box[2] - box[0], box[3] - box[1]) == MAIN_SIZE and
                               inside(box, self.screen_box()), "the main window whole on the turned screen")
        self.drawn_main = main
        ratio = self.assert_sharp()
        box, _ = self.browser.windows()
        self.assertEqual((box[2] - box[0], box[3] - box[1]), (MAIN_SIZE[0] * ratio, MAIN_SIZE[1] * ratio),
                         "the main window is not its designed picture, scaled, once turned")
        self.assert_page_stays("turned")

    def pick(self, point, index, count, what, late=0.0):
        """Taps a pick-only list open and taps its entry index of count: the list's entries are rows of one height
        over the whole height of the list, which is drawn over the control's own column. Late is how long after
        the finger lifted from the control the page gets it."""
        before = self.browser.screenshot()
        self.tap(point, late=late)
        x = self.device(point)[0]
        band = (x - 8, 0, x + 8, before.height)

        def opened():
            shot = self.outside_clock(self.browser.screenshot(), before)
            box = ImageChops.difference(shot.crop(band), before.crop(band)).getbbox()
            return box if box and box[3] - box[1] > 40 else None
        self.browser.wait_until(opened, f"{what} to open", 10)
        time.sleep(0.3)  # drawn whole
        box = opened()
        with_list = self.outside_clock(self.browser.screenshot(), before).crop(band)
        scale = self.scale()
        top, bottom = box[1] / scale, box[3] / scale
        pitch = (bottom - top) / count
        self.tap((point[0], round(top + pitch * (index + 0.5))))
        last = [with_list]

        def closed():
            shot = self.outside_clock(self.browser.screenshot(), before).crop(band)
            settled = not ImageChops.difference(shot, last[0]).getbbox()
            last[0] = shot
            return settled and ImageChops.difference(shot, with_list).getbbox()
        self.browser.wait_until(closed, f"{what} to close", 10)

    def keyboard(self, mode, what):
        """Waits for the phone's keyboard to be up, typing for the page's field; checks which keyboard it is."""
        def up():
            field = self.browser.typing_field()
            return field if field["focused"] else None
        field = self.browser.wait_until(up, f"the phone's keyboard up for {what}", 10)
        check_equal(field["mode"], mode, f"the keyboard {what} brings up")
        return field

    def clear_and_type(self, point, mode, what, text):
        """Taps a box, waits for the keyboard, deletes what the box holds with the keyboard's Backspace and types."""
        self.tap(point)
        field = self.keyboard(mode, what)
        self.browser.caret_to_end_on_phone()
        for _ in field["text"]:
            self.browser.backspace_on_phone()
        self.browser.wait_until(lambda: self.browser.typing_field()["text"] == "", f"{what} emptied", 10)
        self.browser.type_on_phone(text)

    def enter_by_touch(self, game, bags_typed):
        """A game entered by touch with the entry open: the scores typed on the phone's number keyboard, the bags
        picked from their lists by taps or typed; posted by a tap on "No"."""
        for side in (0, 1):
            score, bags = game[2 * side], game[2 * side + 1]
            self.clear_and_type(self.at(SCORES[side]), "numeric", "a score box", str(score))
            if bags_typed:
                self.tap(self.at(BAGS[side]))
                self.keyboard("numeric", "a bag box")
                self.browser.type_on_phone(str(bags))
            else:
                self.pick(self.at(BAGS[side]), bags, 10, "the bag list")
        box = self.tap_for_box(self.at(SCORE_BUTTON))  # "Post Score"
        check(not self.browser.typing_field()["focused"], "the phone's keyboard stayed up over a message box")
        self.read_box(message_box_copy("Check your Scores!", CHECK_QUESTION, ["&Yes", "&No"]),
                      'the question "Check your Scores!"')
        self.tap_box_button(box, 1, 2)  # No: posted

    def test_round_by_touch(self):
        self.phone(390, 844)
        self.start_by_touch()
        # The version list opens and a hand is picked by taps; a double tap copies it. The list is opened on a page
        # still busy with the press, which gets the finger, lifted at once, 0.6 s later: the list stays open.
        self.pick(self.at(VERSIONS), build.versions().index("15 Hand"), len(build.versions()), "the version list",
                  late=0.6)
        hands = self.hands["15 Hand"]
        for row in (2, 0, len(hands) - 1):
            point = self.at((FIRST_HAND[0], FIRST_HAND[1] + HAND_PITCH * row))
            self.tap(point)
            self.browser.double_tap(*point)
            self.browser.wait_clipboard(hands[row], f"hand {row + 1} copied by a double tap")
        # Two taps on a hand a second apart are two taps: no copy (a flash and the copy after it take 0.72 s).
        point = self.at((FIRST_HAND[0], FIRST_HAND[1] + HAND_PITCH * 3))
        self.tap(point)
        time.sleep(1)
        self.tap(point)
        time.sleep(1.5)
        check_equal(self.browser.clipboard(), hands[-1], "the clipboard after two taps on a hand a second apart")
        # A double tap on a hand on a page still busy with its first tap, which gets the second 0.6 s after the
        # finger made it: a double tap all the same.
        self.browser.double_tap(*self.at((FIRST_HAND[0], FIRST_HAND[1] + HAND_PITCH)), late=0.6)
        self.browser.wait_clipboard(hands[1], "hand 2 copied by a double tap that reached a busy page late")
        # "Enter Score", then a check message answered by a tap.
        self.tap(self.at(SCORE_BUTTON))
        box = self.tap_for_box(self.at(SCORE_BUTTON))
        self.read_box(message_box_copy("Error", "Please enter Vara team's score!", ["OK"]), "the first check")
        self.tap_box_button(box, 0, 1)
        # Games: the bags picked by taps in the first, typed in the second, which brings Vara's penalty.
        tally = Tally("Vara", "Vorn")
        for number, (game, typed) in enumerate((((250, 3, -100, 1), False), ((120, 9, 80, 0), True))):
            if number:
                self.tap(self.at(SCORE_BUTTON))  # "Enter Score"
            self.enter_by_touch(game, typed)
            tally.post(*game)
            self.browser.wait_clipboard(tally.report(), f"the report of game {number + 1}")
        # A team renamed on the phone's full keyboard.
        name = "Spades \u2660"
        self.clear_and_type(self.at(NAMES[1]), "text", "a team's name", name)
        tally.names[1] = name
        self.tap(self.at(SCORE_BUTTON))
        self.enter_by_touch((-40, 2, 9999, 4), False)
        tally.post(-40, 2, 9999, 4)
        self.browser.wait_clipboard(tally.report(), "the report of game 3 under the new name")

    def test_dialogs_by_touch(self):
        self.phone(390, 844)
        self.start_by_touch()
        # About: its "Splash Screen" brings the splash over it, a tap ends it; a tap on the main window under About
        # does nothing; OK closes About.
        about, before = self.open_dialog("about", "About")
        self.splash_from_about(about)
        with_about = self.browser.screenshot()
        self.tap(self.at(SCORE_BUTTON))
        time.sleep(0.5)
        check(self.same_outside_clock(self.browser.screenshot(), with_about),
              "the main window answered a tap under About")
        self.close_by_tap((about[0] + ABOUT_OK[0], about[1] + ABOUT_OK[1]), before, "About to go")
        # The information dialog: a tap on the address copies it; its close box shuts it.
        info, before = self.open_dialog("info", "the information dialog")
        self.tap((info[0] + INFO_ADDRESS[0], info[1] + INFO_ADDRESS[1]))
        self.browser.wait_clipboard(self.info.vorn_info_address, "the address copied by a tap")
        self.close_by_tap((info[2] - 12, info[1] + 12), before, "the information dialog to go")
        # A long press does nothing surprising: no menu of the browser, nothing selected, nothing zoomed, nothing
        # of the window changed.
        before = self.browser.screenshot()
        self.tap(self.at(STATUS_LINE), hold=1.5)
        time.sleep(0.5)
        self.assertEqual(self.browser.script("return String(window.getSelection())"), "", "a long press selected")
        check(self.same_outside_clock(self.browser.screenshot(), before),
              "a long press on the status line changed the window")
        self.assert_page_stays("after a long press")
        # The keyboard still works after it all: a hand copied by a double tap.
        self.pick(self.at(VERSIONS), 0, len(build.versions()), "the version list")
        point = self.at(FIRST_HAND)
        self.tap(point)
        self.browser.double_tap(*point)
        self.browser.wait_clipboard(self.hands[build.versions()[0]][0], "hand 1 copied by a double tap")

    def test_keyboard_covering_the_program(self):
        self.phone(390, 844)
        self.start_by_touch()
        self.tap(self.at(SCORE_BUTTON))
        self.tap(self.at(SCORES[0]))
        self.keyboard("numeric", "the left score box")
        check_equal(self.browser.data("covered"), "", "the page says the keyboard covers it before it does")
        whole = self.browser.viewport()
        scale = whole["scale"]
        # The keyboard takes the lower part of the screen: the page stays as it is and says so.
        self.phone(390, 500)
        self.browser.wait_until(lambda: self.browser.data("covered") == "yes",
                                "the page to say that the keyboard covers a part of it")
        check_equal(self.browser.script("return document.getElementById('covered').innerText"), COVERED,
                    "what the page says")
        self.assertAlmostEqual(self.browser.viewport()["scale"], scale, delta=1e-3,
                               msg="the page was zoomed anew for the keyboard")
        # The keyboard goes, and with it the line, when the focus leaves the boxes (here for the hands).
        self.phone(390, 844)
        self.browser.wait_until(lambda: self.browser.viewport() == whole, "the page on the whole screen again")
        self.tap(self.at(FIRST_HAND))
        self.browser.wait_until(lambda: self.browser.data("covered") == "" and
                                not self.browser.typing_field()["focused"], "the keyboard and the line to go")


if __name__ == "__main__":
    unittest.main(verbosity=2)
