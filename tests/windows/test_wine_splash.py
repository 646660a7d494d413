"""The splash screen's tagline read back as a person reads it: the real bidtally.exe on a Wine desktop at a scale of
Windows, a screenshot of its splash screen, and text recognition (tesseract, as the installer's pages are read) of
the tagline's line. The line must read whole, a letter or two misread at most as small screen type is, and with
every word apart: at a fractional scale Windows' font engine once hinted each glyph for a size between whole
pixels, squeezed a word space to a pixel and the line read "Duruviversions".

The scale and the prefix's fonts are CTest's (windows_tagline_<dpi>[_nofonts]), named as wine-run.sh names them:
BIDTALLY_WINE_DPI (96, 120, 144, 192) and BIDTALLY_WINE_FONTS (windows: Wine's bitmap MS Sans Serif in the prefix,
as Windows has it; none: without it). The tagline is the one the program's source sets on the splash screen.

Run by CTest (bidtally_add_python_test): BIDTALLY_PROGRAM is bidtally.exe, BIDTALLY_WINTOOL wintool.exe."""

import ast
import os
import re
from pathlib import Path

from bidtally_driver.case import WineCase
from bidtally_driver.checks import check, log, wait_for
from bidtally_driver.wine import TWIPS_PER_PIXEL
from readback import distance_within, letters_misread, recognise_control, rgb, words

SPLASH_SOURCE = Path(__file__).resolve().parent.parent.parent / "src" / "shell" / "SplashScreen.cpp"
# Where the splash screen sets its lines, in twips: the frame in the window, the tagline (left, top, width,
# height) in the frame.
FRAME = (45, -15)
TAGLINE = (2280, 1320, 3840, 195)
# Room around the tagline's box, in twips: its label may grow to the right to hold the text, and recognition needs
# a margin; the version line above and the invitation below stay out.
ROOM = (150, 90, 900, 90)
SPLASH_GREY = (192, 192, 192)


def tagline():
    """The tagline as the program's source sets it on the splash screen (its label Label1)."""
    source = SPLASH_SOURCE.read_text(encoding="utf-8")
    found = re.findall(r'QStringLiteral\("Label1"\),\s*tr\(("(?:[^"\\]|\\.)*")\)', source)
    check(len(found) == 1, f"{SPLASH_SOURCE} sets no one tagline on Label1 (found {found})")
    return ast.literal_eval(found[0])


def scale_and_fonts():
    dpi = int(os.environ.get("BIDTALLY_WINE_DPI", "96"))
    fonts = os.environ.get("BIDTALLY_WINE_FONTS", "windows")
    check(dpi in (96, 120, 144, 192) and fonts in ("windows", "none"),
          f"BIDTALLY_WINE_DPI={dpi}, BIDTALLY_WINE_FONTS={fonts}: 96, 120, 144 or 192, and windows or none")
    return dpi, fonts


class SplashTest(WineCase):
    def test_tagline_read_back(self):
        s, expected = self.s, tagline()
        dpi, fonts = scale_and_fonts()
        scale = dpi / 96
        if fonts == "windows":
            s.use_windows_fonts()
        s.set_dpi(dpi)
        s.start_program()
        splash = s.wait_for_windows_window(self.info.name, framed=False, timeout=60)
        log(f"splash {splash} at {dpi} dpi, fonts {fonts}")

        def px(twips):
            return round(twips / TWIPS_PER_PIXEL * scale)
        left = splash.client_left + px(FRAME[0] + TAGLINE[0] - ROOM[0])
        top = splash.client_top + px(FRAME[1] + TAGLINE[1] - ROOM[1])
        width = px(ROOM[0] + TAGLINE[2] + ROOM[2])
        height = px(ROOM[1] + TAGLINE[3] + ROOM[3])
        x, y = s.to_screen(left, top)
        box = (x, y, width, height)

        def drawn():
            """A screenshot once the splash screen has drawn the tagline: ink in its box."""
            shot = s.screenshot(f"splash-{dpi}.png")
            pixels = rgb([shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage"])
            ink = sum(1 for i in range(0, len(pixels), 3) if sum(pixels[i:i + 3]) < sum(SPLASH_GREY) // 2)
            return shot if ink > width // 4 else None
        shot = wait_for(drawn, "the tagline drawn on the splash screen", timeout=30)

        wanted = words(expected)
        readings = recognise_control(s, shot, box, f"tagline-{dpi}", True, dpi)
        allowed = letters_misread(wanted)
        problems = []
        for how, reading in zip(("as a line", "as a block with a margin"), readings):
            missed = distance_within(wanted, words(reading), keep_blanks=True)
            off = f"{missed} letters off" if missed <= len(wanted) else "not the program's words apart"
            log(f"{dpi} dpi, fonts {fonts}: the tagline read {how}: {reading!r} ({off}, {allowed} allowed)")
            if missed > allowed:
                problems.append(f"read {how}, {reading!r}")
        # Each reading whole, a few letters misread at most as on the installer's pages, and every word apart as
        # the program sets them: a space squeezed to a pixel is read as a blank by one reading and not by the
        # other, and a person sees the two words as one.
        check(not problems, f"at {dpi} dots per inch (fonts {fonts}), the splash screen's tagline is not "
              f"{expected!r} with its words apart: " + "; ".join(problems))
