"""What the Windows tests read back off the screen, as a person reads it: texts compared as text recognition gives
them back, and pictures as raw pixels (ImageMagick's convert)."""

import re
import subprocess


def words(text):
    """A text as recognition gives it back, for comparing: lower case, letters and digits, one blank between."""
    return " ".join(re.sub(r"[^a-z0-9]+", " ", text.lower()).split())


def distance_within(expected, text):
    """The fewest letters to change, add or take away to make expected of some stretch of text."""
    previous = [0] * (len(text) + 1)
    for i, letter in enumerate(expected, 1):
        current = [i] + [0] * len(text)
        for j, other in enumerate(text, 1):
            current[j] = min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (letter != other))
        previous = current
    return min(previous)


def rgb(argv):
    """Raw RGB bytes of what ImageMagick's convert makes of argv."""
    return subprocess.run(["convert", *argv, "-alpha", "off", "rgb:-"], check=True, capture_output=True,
                          timeout=60).stdout
