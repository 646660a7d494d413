"""What the Windows tests read back off the screen, as a person reads it: texts compared as text recognition gives
them back, and pictures as raw pixels (ImageMagick's convert)."""

import re
import subprocess
from pathlib import Path

from bidtally_driver.checks import check


def words(text):
    """A text as recognition gives it back, for comparing: lower case, letters and digits, one blank between."""
    return " ".join(re.sub(r"[^a-z0-9]+", " ", text.lower()).split())


def distance_within(expected, text, keep_blanks=False):
    """The fewest letters to change, add or take away to make expected of some stretch of text. With keep_blanks a
    blank is no letter: one of either is matched by one of the other only, so that words run together or split
    apart never pass for a letter misread ("duruviversions" is not within any distance of "duruvi versions")."""
    never = len(expected) + len(text) + 1

    def cost(letter):
        return never if keep_blanks and letter == " " else 1
    previous = [0] * (len(text) + 1)
    for i, letter in enumerate(expected, 1):
        current = [previous[0] + cost(letter)] + [0] * len(text)
        for j, other in enumerate(text, 1):
            changed = 0 if letter == other else max(cost(letter), cost(other))
            current[j] = min(previous[j] + cost(letter), current[j - 1] + cost(other), previous[j - 1] + changed)
        previous = current
    return min(min(previous), never)


def letters_misread(wanted):
    """How many letters of a text (as words() gives it) small screen type may have misread here and there, in a
    reading that is whole ("foker" for "folder")."""
    return 2 + len(wanted) // 12


def tesseract(s, image, mode):
    """What tesseract reads in an image file, in its page segmentation mode ("6" a block, "7" one line), its lines
    joined by blanks. One thread: its OpenMP threads wait for work by spinning, which on a busy machine costs about
    four times the processor time of the reading itself."""
    result = subprocess.run(["tesseract", image, "-", "--psm", mode], capture_output=True, text=True, timeout=60,
                            env={**s.env, "OMP_THREAD_LIMIT": "1"})
    check(result.returncode == 0, f"tesseract failed: {result.stderr.strip()}")
    return " ".join(result.stdout.split())


def recognise_control(s, shot, box, name, single_line, dpi):
    """What tesseract reads in a box (x, y, width, height, X screen pixels), twice: long straight lines taken out
    first (the etched line beside the branding text, a frame's edge, a focus frame), which it would read as
    letters; then, as for the program's windows, softened a little, enlarged 2.5 times, grey and stretched to full
    contrast; read once as it is (as one line for a button's caption) and once with a margin around it, as a block.
    Small screen type is misread now one way, now another: the reading closer to what the control holds counts. A
    bar standing for a capital I is read as one."""
    x, y, width, height = box
    line = round(40 * dpi / 96) + 1
    readings = []
    for margin, mode in ((0, "7" if single_line else "6"), (round(6 * dpi / 96), "6")):
        big = str(Path(s.tmp) / f"read-{name}-{margin}.png")
        subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-colorspace", "Gray",
                        "-negate", "(", "+clone", "-morphology", "Open", f"rectangle:{line}x1", ")", "-compose",
                        "minus_src", "-composite", "-negate", "-auto-level", "-compose", "over", "-bordercolor",
                        "white", "-border", str(margin), "-filter", "Lanczos", "-blur", "0x0.7", "-resize", "250%",
                        big], check=True, timeout=60)
        readings.append(tesseract(s, big, mode).replace("|", "I"))
    return readings


def rgb(argv):
    """Raw RGB bytes of what ImageMagick's convert makes of argv."""
    return subprocess.run(["convert", *argv, "-alpha", "off", "rgb:-"], check=True, capture_output=True,
                          timeout=60).stdout
