"""The real bidtally.exe under Wine, used as a person on Windows uses it (ProgramTest.test_used_as_a_person_does):
the splash screen clicked away, a version picked from the keyboard, a hand copied by a double-click and the next
one by Enter, a game posted (the question answered No), About and its OK, the information dialog's address copied
by a click, then File, Exit, which ends the program with exit code 0. What the program copied is read from X11's
clipboard by xclip, which Wine's clipboard feeds; the hands are the golden file's, the address the build's, the
report the score model's.

The prefix holds Windows' bitmap MS Sans Serif (Wine's, from fonts-wine), as every Windows does; the main window
is read back as a person reads it: text recognition (tesseract) of the status line, the prompt and the "Enter
Score" button on a screenshot, each whole.

test_scaled_to_192_dpi checks the program on a Windows screen of 192 dots per inch instead: the windows at twice
their designed size in pixels and the splash screen's logo drawn from its @2x picture, pixel for pixel.
test_read_back_at_144_dpi reads the main window back on a Windows screen of 144 dots per inch (150 %, the usual
laptop setting).

Run by CTest (bidtally_add_python_test): BIDTALLY_PROGRAM is bidtally.exe, BIDTALLY_WINTOOL wintool.exe;
BIDTALLY_SCREENSHOTS, if set, names a folder for screenshots of the windows (the guide's pictures under Wine)."""

import os
import subprocess
from pathlib import Path

from bidtally_driver import build
from bidtally_driver.case import WineCase
from bidtally_driver.checks import check, check_equal, log, wait_for
from bidtally_driver.model import Tally
from bidtally_driver.wine import TWIPS_PER_PIXEL
from readback import distance_within, rgb, tesseract, words

LIST_GREY = (224, 224, 224)
ART = Path(__file__).resolve().parent.parent.parent / "resources" / "art"
SPLASH_GREY = "rgb(192,192,192)"
# The texts read back from the main window, where they stand in the designed layout: twips of the score frame
# (left, top, width, height), or None for the status line along the window's foot.
READ_BACK = [
    ("the status line", "Hold mouse over any item for tool tip.", None),
    ("the prompt", 'Press the "Enter Score" button to record scores.', (1880, 3840, 2120, 400)),
    ("the button", "Enter Score", (200, 3850, 1200, 375)),
]
SCORE_FRAME = (2780, 120)  # the score frame's place in the window's area under the menu bar, in twips


def px(twips):
    return round(twips / TWIPS_PER_PIXEL)


def recognise(s, shot, box, name, single_line, margin=None):
    """The text that tesseract reads in a box (x, y, width, height, X screen pixels) of a screenshot: the box
    softened a little, enlarged 2.5 times and made grey first, as recognition reads small screen type best (the
    hard edges of type drawn without smoothing, as Wine draws it, it reads worse)."""
    x, y, width, height = box
    big = str(Path(s.tmp) / f"read-{name}.png")
    # Room around type that fills its box, in the colour behind it (margin, "rgb(r,g,b)").
    room = ["-bordercolor", margin, "-border", "4"] if margin else []
    subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", *room, "-filter", "Lanczos",
                    "-blur", "0x0.7", "-resize", "250%", "-colorspace", "Gray", big], check=True, timeout=60)
    return tesseract(s, big, "7" if single_line else "6")


def read_back(s, main, dpi):
    """Reads the status line, the prompt and the button off the screen, and finds each whole."""
    scale = dpi / 96
    shot = s.screenshot(f"main-{dpi}.png")
    shoot(s, main, f"windows-main-{dpi}dpi.png")
    bottom = main.client_top + main.client_height
    # The window's area under the menu bar, with the status bar: 5145 twips high, the bar the last 270.
    area_top = bottom - round(px(5145) * scale)
    frame_left, frame_top = main.client_left + px(SCORE_FRAME[0]) * scale, area_top + px(SCORE_FRAME[1]) * scale
    problems = []
    for what, expected, place in READ_BACK:
        if place is None:
            left, top, width, height = main.client_left, bottom - px(270) * scale, main.client_width, px(270) * scale
        else:
            left, top = frame_left + px(place[0]) * scale, frame_top + px(place[1]) * scale
            width, height = px(place[2]) * scale, px(place[3]) * scale
        # Inside a button's edges and focus frame, which recognition would read as letters; a label's box with
        # room around it.
        inset = round((5 if what == "the button" else -3) * scale)
        x, y = s.to_screen(round(left) + inset, round(top) + inset)
        box = (x, y, round(width) - 2 * inset, round(height) - 2 * inset)
        read = recognise(s, shot, box, f"{dpi}-{what.split()[-1]}", single_line=place is None or what == "the button")
        wanted = words(expected)
        missed = distance_within(wanted, words(read))
        log(f"{dpi} dpi, {what}: read {read!r} ({missed} letters off {expected!r})")
        # A letter or two misread, no more: a text cut short by its box reads within a few letters of whole when
        # what follows it on the line stands in for its end ("for to Bidtally" for "for tool tip").
        if missed > 1 + len(wanted) // 40:
            problems.append(f"{what} reads {read!r}, not {expected!r}")
    check(not problems, f"at {dpi} dots per inch: " + "; ".join(problems))


def luminance(colour):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = colour
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def check_tool_tip(s, at, expected):
    """Rests the mouse at a point of the desktop until the tool tip shows, and reads it as a person would: its
    text, and how far its letters stand out from its face (4.5:1 at least)."""
    s.move_to(*s.to_screen(*at))
    tip = wait_for(lambda: next((w for w in s.windows() if "ToolTip" in w.kind), None), "a tool tip", timeout=15)
    log(f"tool tip {tip}")
    shot = s.screenshot("tool-tip.png")
    x, y = s.to_screen(tip.client_left, tip.client_top)
    # Inside the tip's frame.
    width, height = tip.client_width - 4, tip.client_height - 4
    pixels = rgb([shot, "-crop", f"{width}x{height}+{x + 2}+{y + 2}", "+repage"])
    colours = {}
    for i in range(0, len(pixels), 3):
        colour = tuple(pixels[i:i + 3])
        colours[colour] = colours.get(colour, 0) + 1
    face = max(colours, key=colours.get)
    ink = max(colours, key=lambda colour: contrast(colour, face))
    ratio = contrast(ink, face)
    log(f"tool tip drawn rgb{ink} on rgb{face}: {ratio:.2f}:1")
    check(ratio >= 4.5, f"the tool tip's text, rgb{ink} on rgb{face}, stands out by {ratio:.2f}:1 only")
    read = recognise(s, shot, (x + 1, y + 1, tip.client_width - 2, tip.client_height - 2), "tool-tip",
                     single_line=True, margin="rgb({},{},{})".format(*face))
    missed = distance_within(words(expected), words(read))
    log(f"tool tip reads {read!r} ({missed} letters off {expected!r})")
    # The tip's small type drawn without smoothing reads a few letters off ("10" for "to"); that it is whole, the
    # widget tests measure.
    check(missed <= len(words(expected)) // 8, f"the tool tip reads {read!r}, not {expected!r}")


def find_hand_list(s, main):
    """The hand list's top edge, found on screen: the one long run of the list's grey down the left frame. The
    designed layout puts it 920 twips below the top of the window's area under the menu bar, which gives that."""
    x = main.client_left + px(80 + 135 + 2000)  # inside the list, right of its rows' texts
    colours = s.column(x, main.client_top, main.client_top + main.client_height)
    runs, start = [], None
    for index, colour in enumerate(colours + [None]):
        if colour == LIST_GREY and start is None:
            start = index
        elif colour != LIST_GREY and start is not None:
            runs.append((start, index - start))
            start = None
    long_runs = [run for run in runs if run[1] > px(3765) * 3 // 4]
    check(len(long_runs) == 1, f"expected one list-grey column of the hand list's height, found runs {runs}")
    top, height = long_runs[0]
    log(f"hand list at {x},{main.client_top + top}, {height} px high")
    return x, main.client_top + top, main.client_top + top - px(120 + 800)


def shoot(s, window, name):
    """A screenshot of the window into the folder BIDTALLY_SCREENSHOTS names, if it names one."""
    folder = os.environ.get("BIDTALLY_SCREENSHOTS")
    if folder:
        path = Path(folder) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        s.screenshot_window(window, str(path))
        log(f"screenshot {path}")


def best_match(screen, width, picture, size, near):
    """The share of the picture's pixels (size x size) that the screen (width pixels wide, RGB) shows exactly,
    at the best place within two pixels of near."""
    best = 0.0
    for dy in range(-2, 3):
        for dx in range(-2, 3):
            x0, y0 = near[0] + dx, near[1] + dy
            same = 0
            for y in range(size):
                row = screen[((y0 + y) * width + x0) * 3:((y0 + y) * width + x0 + size) * 3]
                theirs = picture[y * size * 3:(y + 1) * size * 3]
                same += sum(1 for i in range(0, size * 3, 3) if row[i:i + 3] == theirs[i:i + 3])
            best = max(best, same / (size * size))
    return best


class ProgramTest(WineCase):
    """The program on the Wine desktop, in a prefix that holds Windows' bitmap MS Sans Serif."""

    def setUp(self):
        super().setUp()
        self.s.use_windows_fonts()

    def start_past_splash(self):
        """The program started and its splash screen clicked away; the main window."""
        s, name = self.s, self.info.name
        s.start_program()
        splash = s.wait_for_windows_window(name, framed=False, timeout=60)
        log(f"splash {splash} {s.since_start():.1f} s after the start")
        shoot(s, splash, "windows-splash.png")
        s.click_at((splash.left + splash.right) // 2, (splash.top + splash.bottom) // 2)
        main = s.wait_for_windows_window(name, framed=True)
        s.wait_until_gone(name, framed=False)
        log(f"main window {main}")
        return main

    def exit_from_the_menu(self):
        self.s.keys("alt+f", "x")
        check_equal(self.s.wait_for_exit(timeout=30), 0, "exit code after File, Exit")

    def test_used_as_a_person_does(self):
        s, name = self.s, self.info.name
        main = self.start_past_splash()
        # The designed outer size, 6975 x 5910 twips, give or take the frame Windows draws.
        check(abs((main.right - main.left) - px(6975)) <= 8 and abs((main.bottom - main.top) - px(5910)) <= 8,
              f"the main window is {main.right - main.left}x{main.bottom - main.top}, designed "
              f"{px(6975)}x{px(5910)}")
        check(s.clipboard() is None, "something is on the clipboard before any copy")
        read_back(s, main, 96)

        # The focus starts on "Enter Score"; Tab moves to the version selector, Down picks the first version.
        s.keys("Tab")
        s.keys("Down")
        twelve = build.lines("12 Hand")
        check(len(twelve) == 12, f"the golden hands list {len(twelve)} hands of \"12 Hand\"")
        x, list_top, area_top = wait_for(lambda: find_hand_list(s, main), "the hand list", timeout=10)
        # The first row holds text once the version is picked: some pixel of its left part is not grey.
        row_y = list_top + 8
        wait_for(lambda: any(c != LIST_GREY
                             for c in s.column(main.client_left + px(80 + 135) + 8, row_y - 4, row_y + 4)),
                 "the hands of \"12 Hand\" in the list", timeout=10)

        # A double-click on the first row copies it.
        s.click_at(x, row_y, repeat=2)
        s.wait_for_clipboard(twelve[0], timeout=10)
        log(f"double-click copied {twelve[0]!r}")
        # Down selects the next row, Enter copies it.
        s.keys("Down")
        s.keys("Return")
        s.wait_for_clipboard(twelve[1], timeout=10)
        log(f"Enter copied {twelve[1]!r}")
        shoot(s, main, "windows-main.png")

        # A game: "Enter Score", both scores typed and both bag counts picked from the keyboard, "Post Score", the
        # question answered No; the report is on the clipboard.
        frame_left, frame_top = main.client_left + px(2780), area_top + px(120)
        button = (frame_left + px(200 + 600), frame_top + px(3850 + 187))
        check_tool_tip(s, button, "Press me to enter/post game scores.")
        s.click_at(*button)
        s.click_at(frame_left + px(160 + 500), frame_top + px(3500 + 142))
        tally = Tally()
        game = (250, 3, -100, 1)
        s.type_keys(str(game[0]))
        s.keys("Tab", str(game[1]), "Tab")
        s.type_keys(str(game[2]))
        s.keys("Tab", str(game[3]))
        s.click_at(*button)
        question = s.wait_for_windows_window("Check your Scores!")
        shoot(s, question, "windows-question.png")
        s.keys("n")
        s.wait_until_gone("Check your Scores!")
        tally.post(*game)
        s.wait_for_clipboard(tally.report(), timeout=10)
        log(f"the report: {tally.report()!r}")
        shoot(s, main, "windows-score.png")

        # About (Alt+H, A), closed with its OK button from the keyboard.
        s.keys("alt+h", "a")
        about = s.wait_for_windows_window(f"About {name}")
        shoot(s, about, "windows-about.png")
        s.keys("Return")
        s.wait_until_gone(f"About {name}")

        # The information dialog (Alt+H, M): a click on the address copies it.
        address = self.info.vorn_info_address
        s.keys("alt+h", "m")
        info = s.wait_for_windows_window("Vorn Duruvi Additional Info")
        s.click_at(info.client_left + px(345) + 20, info.client_top + px(600 + 120))
        s.wait_for_clipboard(address, timeout=10)
        log(f"the information dialog copied {address!r}")
        shoot(s, info, "windows-info.png")
        s.keys("alt+F4")
        s.wait_until_gone("Vorn Duruvi Additional Info")

        self.exit_from_the_menu()

    def test_scaled_to_192_dpi(self):
        """The program on a screen of 192 dots per inch: Windows' display setting, read per monitor."""
        s, scale = self.s, 2
        s.set_dpi(96 * scale)
        s.start_program()
        splash = s.wait_for_windows_window(self.info.name, framed=False, timeout=60)
        check_equal((splash.client_width, splash.client_height), (px(7455) * scale, px(2835) * scale),
                    f"the splash screen's size at {96 * scale} dots per inch")
        # The logo, 112 pixels at 96 dots per inch, at (165, 225) twips: drawn from the @2x picture, not enlarged.
        shot = s.screenshot("scaled-splash.png")
        x, y = s.to_screen(splash.client_left, splash.client_top)
        size = 112 * scale
        screen = rgb([shot, "-crop", f"{splash.client_width}x{splash.client_height}+{x}+{y}", "+repage"])
        near = (px(165) * scale, px(225) * scale)
        sharp = rgb([str(ART / "logo@2x.gif"), "-background", SPLASH_GREY, "-flatten"])
        enlarged = rgb([str(ART / "logo.gif"), "-background", SPLASH_GREY, "-flatten", "-filter", "point",
                        "-resize", f"{size}x{size}"])
        sharp_share = best_match(screen, splash.client_width, sharp, size, near)
        enlarged_share = best_match(screen, splash.client_width, enlarged, size, near)
        log(f"logo: {sharp_share:.1%} of the @2x picture's pixels on screen, {enlarged_share:.1%} of the enlarged "
            "1x")
        check(sharp_share > 0.97 and enlarged_share < sharp_share - 0.05,
              f"the splash logo is not the @2x picture ({sharp_share:.1%} of its pixels; the enlarged 1x picture "
              f"{enlarged_share:.1%})")

        s.click_at((splash.left + splash.right) // 2, (splash.top + splash.bottom) // 2)
        main = s.wait_for_windows_window(self.info.name, framed=True)
        check(abs(main.client_width - px(6870) * scale) <= 2 * scale,
              f"the main window's client area is {main.client_width} wide, designed {px(6870) * scale}")
        self.exit_from_the_menu()

    def test_read_back_at_144_dpi(self):
        """The main window on a screen of 144 dots per inch, read back."""
        dpi = 144
        self.s.set_dpi(dpi)
        main = self.start_past_splash()
        read_back(self.s, main, dpi)
        self.exit_from_the_menu()
