#!/usr/bin/python3
"""Bidtally as a web page, in Debian's Chromium (headless, driven by WebDriver) from a local static server that
forbids the browser's cache. Each test starts a fresh browser profile, so that nothing one test leaves behind
(the service worker, the clipboard) reaches another."""

import json
import os
import struct
import sys
import time
import unittest
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageChops  # noqa: E402

import webpage  # noqa: E402
from webpage import Keys, message_box_copy  # noqa: E402
from bidtally_driver.model import Tally  # noqa: E402

# The designed main window (6870 twips across at 15 a pixel, and the menu and status bars) with the frame the
# browser's window system draws around it.
MAIN_SIZE = (466, 391)
HAND_1 = "Hand 1. Regular.  Bid and play normally."
HAND_2 = "Hand 2. Mirrors.  Bid the number of spades in your hand."
HAND_3_PREFIX = "Hand 3. "
ADDRESS = os.environ.get("BIDTALLY_VORN_INFO_ADDRESS", "https://www.example.org/vorn-duruvi/")
ENDED = "Bidtally has ended. To start it again, reload this page."
DARK_RED = (64, 0, 0)
DARK_PURPLE = (64, 0, 64)
CHECK_QUESTION = ("Please be sure these scores are correct.  There's no way to correct wrong scores or bags!  Do you "
                  "need to change anything?")


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError("not a PNG picture")
    return struct.unpack(">II", data[16:24])


class PageTest(unittest.TestCase):
    def setUp(self):
        self.server = webpage.Server().start()
        self.browsers = []

    def tearDown(self):
        for browser in self.browsers:
            browser.close()
        self.server.stop()

    def browser(self, *arguments, **options):
        browser = webpage.Browser(self.server, arguments, **options)
        self.browsers.append(browser)
        return browser

    # Steps a person takes.
    def start(self, browser):
        """Opens the page and waits for the splash: returns its box."""
        browser.open()
        browser.wait_running()
        return browser.wait_drawn(lambda box: box[2] - box[0] > 100, "the splash to be drawn")

    drawn_main = None

    def main_window(self, browser):
        """Waits for the main window at its designed size; returns its box."""
        box = browser.wait_drawn(lambda box: (box[2] - box[0], box[3] - box[1]) == MAIN_SIZE,
                                 "the main window at its designed size")
        PageTest.drawn_main = box
        self.active_title = browser.screenshot().getpixel((box[0] + 200, box[1] + 12))
        return box

    def start_past_splash(self, browser):
        splash = self.start(browser)
        browser.click_at((splash[0] + splash[2]) // 2, (splash[1] + splash[3]) // 2)
        return self.main_window(browser)

    def assert_centred(self, browser, box, what):
        width, height = browser.canvas_size()
        self.assertLessEqual(abs((box[0] + box[2]) - width), 2, f"{what} is not in the middle across: {box}")
        self.assertLessEqual(abs((box[1] + box[3]) - height), 2, f"{what} is not in the middle down: {box}")

    def press_for_box(self, browser, key):
        """Presses a key that brings up a message box; waits for the box to be drawn."""
        before = browser.screenshot()
        browser.keys(key)
        self.box = self.new_window(browser, before, "a message box")
        self.box_shot = browser.screenshot()

    def close_box(self, browser, key):
        """Answers the message box in front with a key; waits until it has gone and the main window is active."""
        browser.keys(key)
        box = self.box

        def gone():
            shot = browser.screenshot()
            return (ImageChops.difference(shot.crop(box), self.box_shot.crop(box)).getbbox() is not None
                    and self.title_active(shot))
        browser.wait_until(gone, "the message box to go and the main window to be active again", 15)

    def title_active(self, shot):
        main = PageTest.drawn_main
        return shot.getpixel((main[0] + 200, main[1] + 12)) == self.active_title

    def read_message_box(self, browser, expected, what):
        """Copies the message box in front with Ctrl+C, as a person can, and compares what it says."""
        browser.chord(Keys.CONTROL, "c")
        browser.wait_clipboard(expected, what)


    # The tests.
    def test_page_and_manifest(self):
        with urllib.request.urlopen(self.server.url) as response:
            self.assertEqual(response.headers["Cache-Control"], "no-store")
            page = response.read().decode()
        self.assertIn("Bidtally is loading…", page, "the line shown while the page loads")
        browser = self.browser()
        browser.open()
        self.assertEqual(browser.driver.title, "Bidtally")
        browser.wait_running()
        links = browser.driver.execute_script(
            "return Object.fromEntries([...document.querySelectorAll('link[rel]')].map(l => [l.rel, l.href]))")
        with urllib.request.urlopen(links["icon"]) as response:
            self.assertEqual(response.headers["Content-Type"], "image/png")
            self.assertEqual(png_size(response.read()), (32, 32))
        with urllib.request.urlopen(links["manifest"]) as response:
            manifest = json.load(response)
        self.assertEqual(manifest["name"], "Bidtally")
        self.assertEqual(manifest["display"], "standalone")
        sizes = {}
        for icon in manifest["icons"]:
            with urllib.request.urlopen(self.server.url + icon["src"]) as response:
                sizes[icon["sizes"]] = png_size(response.read())
        self.assertEqual(sizes, {"192x192": (192, 192), "512x512": (512, 512)})
        # The browser reads the manifest too, as an installable app's.
        self.assertEqual(browser.driver.execute_cdp_cmd("Page.getAppManifest", {})["errors"], [])

    def test_browser_without_webassembly_or_webgl(self):
        # A browser with WebAssembly turned off (as a policy can), and one with no WebGL.
        cases = [((), "delete window.WebAssembly;", "WebAssembly"),
                 (("--disable-webgl", "--disable-3d-apis"), None, "WebGL")]
        for arguments, script, needed in cases:
            with self.subTest(needed=needed):
                self.server.requests.clear()
                browser = self.browser(*arguments)
                if script:
                    browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})
                browser.open()
                browser.wait_until(lambda: browser.driver.execute_script("return document.body.dataset.unsupported"),
                                   "the page to say it cannot run")
                self.assertEqual(browser.message(), f"Bidtally cannot run in this browser: it needs {needed}, "
                                                    "which this browser does not have or has turned off.")
                self.assertNotIn("/bidtally.wasm", self.server.requests, "the program was fetched all the same")

    def test_splash_and_its_click(self):
        browser = self.browser()
        splash = self.start(browser)
        self.assert_centred(browser, splash, "the splash")
        # The splash stays until clicked (well within its wait).
        time.sleep(1)
        self.assertEqual(browser.windows()[0], splash, "the splash changed before it was clicked")
        browser.click_at((splash[0] + splash[2]) // 2, (splash[1] + splash[3]) // 2)
        main = self.main_window(browser)
        self.assert_centred(browser, main, "the main window")
        # The page around the window is plain: one colour from edge to edge outside it.
        _, image = browser.windows()
        width, height = image.size
        ground = image.getpixel((0, 0))
        for point in ((width - 1, 0), (0, height - 1), (width - 1, height - 1), (main[0] - 5, main[1] - 5)):
            self.assertEqual(image.getpixel(point), ground, f"the page is not plain at {point}")

    def test_hands_copied_by_keyboard_and_by_double_click(self):
        browser = self.browser()
        self.start_past_splash(browser)
        # The focus starts on "Enter Score"; Tab goes to the version list, where Down picks "12 Hand"; Tab again
        # goes to its hands.
        browser.keys(Keys.TAB, Keys.DOWN, Keys.TAB, Keys.HOME, Keys.ENTER)
        browser.wait_clipboard(HAND_1, "hand 1 copied by Enter")
        browser.keys(Keys.DOWN, Keys.ENTER)
        browser.wait_clipboard(HAND_2, "hand 2 copied by Enter")
        # A double-click on the row below the highlighted one copies hand 3.
        row = self.highlighted_row(browser)
        self.assertLess(row[3] - row[1], 30, f"the highlight {row} is not one row")
        browser.click_at((row[0] + row[2]) // 2, (row[1] + row[3]) // 2 + (row[3] - row[1]), double=True)
        browser.wait_until(lambda: browser.clipboard().startswith(HAND_3_PREFIX), "hand 3 copied by a double-click")
        browser.click_at((row[0] + row[2]) // 2, (row[1] + row[3]) // 2, double=True)
        browser.wait_clipboard(HAND_2, "hand 2 copied by a double-click")

    def test_copies_the_browser_refuses(self):
        browser = self.browser()
        main = self.start_past_splash(browser)
        browser.keys(Keys.TAB, Keys.DOWN, Keys.TAB, Keys.HOME, Keys.ENTER)
        browser.wait_clipboard(HAND_1, "hand 1 copied by a person")
        # The next hand, asked for by no person: the browser refuses the copy, and the notice line says so in red.
        browser.keys_without_a_user(["ArrowDown", "Enter"])
        notice = (main[0] + 190, main[3] - 45, main[2] - 4, main[3] - 22)
        browser.wait_until(lambda: self.has_colour(browser.screenshot().crop(notice), DARK_RED),
                           "the notice of a refused hand copy, in dark red")
        self.assertFalse(self.has_colour(browser.screenshot().crop(notice), DARK_PURPLE),
                         "the notice still claims the hand was copied")
        self.assertEqual(browser.clipboard(), HAND_1, "the refused copy changed the clipboard")
        # A game posted by no person: the report's copy is refused, and a message box says so.
        browser.keys_without_a_user(["Shift+Tab", "Shift+Tab", "Enter"] + ["Shift+Tab"] * 4
                                    + ["2", "Tab", "3", "Tab", "4", "Tab", "5", "Tab", "Enter", "n"])
        self.read_message_box(browser, message_box_copy(
            "Error", "The score report could not be copied to the clipboard.", ["OK"]), "the refused report's message")

    @staticmethod
    def has_colour(image, colour):
        return any(found == colour for _, found in image.getcolors(1 << 16))

    def highlighted_row(self, browser):
        """The box of the list's highlighted row: where the selection colour is drawn under the menu bar."""
        main = PageTest.drawn_main
        _, image = browser.windows()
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

    def post(self, browser, left, left_bags, right, right_bags, expected_checks=()):
        """Enters a game from the keyboard, answers the checks it meets, and posts it by answering No.
        The focus is on "Enter Score" before and after."""
        browser.keys(Keys.ENTER)  # "Enter Score": the entry opens, the focus stays on its button
        for check in expected_checks:
            self.answer_check(browser, *check)
        # Back from the button to the first box: four boxes before it.
        for _ in range(4):
            browser.chord(Keys.SHIFT, Keys.TAB)
        for index, value in enumerate((left, left_bags, right, right_bags)):
            if value is not None:
                self.type_into(browser, index, str(value))
            browser.keys(Keys.TAB)
        self.press_for_box(browser, Keys.ENTER)  # "Post Score"
        self.read_message_box(browser, message_box_copy("Check your Scores!", CHECK_QUESTION, ["&Yes", "&No"]),
                              'the question "Check your Scores!"')
        self.close_box(browser, "n")

    @staticmethod
    def type_into(browser, index, value):
        """Types into the entry's box: a score box is emptied first; a bag list takes the typed number."""
        if index in (0, 2):
            browser.chord(Keys.CONTROL, "a")
        browser.keys(value)

    def answer_check(self, browser, fields, text, title="Error"):
        """Fills the boxes given ((index, value), ...), posts, reads the check message and answers it."""
        for _ in range(4):
            browser.chord(Keys.SHIFT, Keys.TAB)
        for index in range(4):
            for field, value in fields:
                if field == index:
                    self.type_into(browser, index, value)
            browser.keys(Keys.TAB)
        self.press_for_box(browser, Keys.ENTER)
        self.read_message_box(browser, message_box_copy(title, text, ["OK"]), f"the message {text!r}")
        self.close_box(browser, Keys.ENTER)

    def test_round_of_games_with_a_penalty_and_every_check(self):
        browser = self.browser()
        self.start_past_splash(browser)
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
            self.answer_check(browser, fields, text)
        # All good now: "Check your Scores!" answered Yes keeps the entry open; No posts it.
        for _ in range(4):
            browser.chord(Keys.SHIFT, Keys.TAB)
        browser.keys(Keys.TAB, Keys.TAB)
        browser.chord(Keys.CONTROL, "a")
        browser.keys("-100", Keys.TAB, Keys.TAB)
        self.press_for_box(browser, Keys.ENTER)
        question = message_box_copy("Check your Scores!", CHECK_QUESTION, ["&Yes", "&No"])
        self.read_message_box(browser, question, 'the question "Check your Scores!"')
        self.close_box(browser, Keys.ENTER)  # Yes, the default: nothing is posted
        self.press_for_box(browser, Keys.ENTER)  # "Post Score" again
        self.read_message_box(browser, question, 'the question "Check your Scores!" asked again')
        self.close_box(browser, "n")
        tally.post(250, 3, -100, 1)
        browser.wait_clipboard(tally.report(), "the report of the 1st game")
        self.assertEqual(tally.report(), "Score results after the 1st game are:  Vara team's score is 250 with 3 "
                                         "bags.  Vorn team's score is -100 with 1 bag.")
        # Vara's bags reach 12: 100 off, 2 left.
        self.post(browser, 120, 9, 80, 0)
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
        self.post(browser, "-40", 2, "9999", 4,
                  expected_checks=[((), f"Please enter {names[0]} team's score!"),
                                   (((0, "-40"), (1, "2")), f"Please enter {names[1]} team's score!")])
        tally.post(-40, 2, 9999, 4)
        browser.wait_clipboard(tally.report(), "the report of the 3rd game under the new names")

    def test_about_and_the_information_dialog(self):
        browser = self.browser()
        main = self.start_past_splash(browser)
        before = browser.screenshot()
        browser.chord(Keys.ALT, "h")
        browser.keys("a")  # "&About "
        about = self.new_window(browser, before, "About")
        self.assert_inside(about, main, "About")
        # Modal: a click on the main window's "Enter Score" does nothing while About is up.
        with_about = browser.screenshot()
        browser.click_at(main[0] + 240, main[1] + 320)
        time.sleep(0.5)
        self.assert_same_outside_clock(browser, with_about, "the main window answered a click under About")
        # The splash from About, over it; a click ends it and About stays.
        browser.keys(Keys.TAB)  # from OK to "Splash Screen"
        time.sleep(0.5)
        with_about = browser.screenshot()
        browser.keys(Keys.SPACE)
        splash = self.new_window(browser, with_about, "the splash over About")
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
        info = self.new_window(browser, before, "the information dialog")
        browser.keys(Keys.SPACE)
        browser.wait_clipboard(ADDRESS, "the address copied from the information dialog")
        # Enter and Escape leave it open; its close box shuts it, and the keyboard is back on the main window.
        with_info = browser.screenshot()
        browser.keys(Keys.ENTER, Keys.ESCAPE)
        time.sleep(0.5)
        self.assert_same_outside_clock(browser, with_info, "Enter or Escape changed the information dialog")
        browser.click_at(info[2] - 12, info[1] + 12)
        # Off the main window, which lay under the close box: a tooltip that showed there would stay in the way.
        browser.move_to(2, 2)
        browser.wait_until(lambda: self.same_outside_clock(browser.screenshot(), before),
                           "the information dialog to have gone")
        browser.keys(Keys.TAB, Keys.DOWN, Keys.TAB, Keys.HOME, Keys.ENTER)
        browser.wait_clipboard(HAND_1, "a hand copied once the dialog has gone")

    def new_window(self, browser, before, what):
        """Waits for a window drawn over the screen shot before, drawn whole (the same on two screen shots in a
        row, so that a slow moment cannot have half of it taken for all of it); returns its box."""
        last = [None]

        def changed():
            shot = browser.screenshot()
            box = ImageChops.difference(shot, before).getbbox()
            if not (box and box[2] - box[0] > 40 and box[3] - box[1] > 20):
                return None
            settled = last[0] is not None and not ImageChops.difference(shot, last[0]).getbbox()
            last[0] = shot
            return box if settled else None
        return browser.wait_until(changed, what, 15)

    def assert_inside(self, inner, outer, what):
        self.assertTrue(outer[0] <= inner[0] and inner[2] <= outer[2] and outer[1] <= inner[1]
                        and inner[3] <= outer[3], f"{what} {inner} is not over the main window {outer}")

    @staticmethod
    def same_outside_clock(image, reference):
        """Two screen shots alike but for the status bar's clock, which may turn a minute in between."""
        box = ImageChops.difference(image, reference).getbbox()
        PageTest.last_difference = box
        if not box:
            return True
        main = PageTest.drawn_main
        return main is not None and box[1] >= main[3] - 22 and box[0] >= main[0] + (main[2] - main[0]) // 2

    def assert_same_outside_clock(self, browser, reference, message):
        self.assertTrue(self.same_outside_clock(browser.screenshot(), reference), message)

    def test_keyboard_alone(self):
        browser = self.browser()
        splash = self.start(browser)
        browser.keys(Keys.ENTER)  # ends the splash's wait
        self.main_window(browser)
        browser.keys(Keys.ENTER)  # "Enter Score", which has the keyboard
        self.press_for_box(browser, Keys.ENTER)
        self.read_message_box(browser, message_box_copy("Error", "Please enter Vara team's score!", ["OK"]),
                              "the first check, reached by keyboard")
        self.close_box(browser, Keys.ESCAPE)
        browser.keys(Keys.TAB, Keys.DOWN, Keys.DOWN, Keys.TAB, Keys.END, Keys.ENTER)
        browser.wait_until(lambda: browser.clipboard().startswith("Hand 15. "), "the last hand of \"15 Hand\"")
        browser.chord(Keys.ALT, "f")
        browser.keys("x")  # "E&xit"
        browser.wait_until(lambda: browser.driver.execute_script("return document.body.dataset.ended"),
                           "the page to say Bidtally has ended")
        self.assertEqual(browser.message(), ENDED)
        self.assertIsNotNone(splash)

    def test_start_with_the_server_gone(self):
        browser = self.browser()
        self.start(browser)
        wanted = {"/", "/index.html", "/bidtally.js", "/bidtally.wasm", "/qtloader.js", "/manifest.webmanifest"}

        def kept():
            return set(browser.driver.execute_async_script(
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
        browser.driver.refresh()
        browser.wait_running()
        splash = browser.wait_drawn(lambda box: box[2] - box[0] > 100, "the splash without the server")
        browser.click_at((splash[0] + splash[2]) // 2, (splash[1] + splash[3]) // 2)
        self.main_window(browser)
        browser.keys(Keys.TAB, Keys.DOWN, Keys.TAB, Keys.HOME, Keys.ENTER)
        browser.wait_clipboard(HAND_1, "a hand copied in the page started without the server")

    def test_exit(self):
        browser = self.browser()
        main = self.start_past_splash(browser)
        before = browser.screenshot()
        browser.click_at(main[0] + 22, main[1] + 34)  # "File", on the menu bar under the title
        menu = self.new_window(browser, before, "the File menu")
        browser.click_at(menu[0] + 30, (menu[1] + menu[3]) // 2 + 4)  # its one item, "Exit"
        browser.wait_until(lambda: browser.driver.execute_script("return document.body.dataset.ended"),
                           "the page to say Bidtally has ended")
        self.assertEqual(browser.message(), ENDED)
        self.assertFalse(browser.canvas().is_displayed(), "the program's screen is still shown after Exit")
        self.assertNotIn("Application exit", browser.driver.find_element(webpage.By.TAG_NAME, "body").text)


if __name__ == "__main__":
    unittest.main(verbosity=2)
