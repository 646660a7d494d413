"""What the build says the program is, for the tests to take from one source and never from a copy: its identity
(generated/build_info.json of the build tree, found through the environment variable BIDTALLY_BUILD_INFO that CMake
sets on every Python test) and its hands (the golden file that build_info.json names as hand_lines: one hand a line,
in list order, `version<TAB>index<TAB>listed row<TAB>copied line`).

    from bidtally_driver import build
    build.info().version_text      # "Version <major>.<minor>"
    build.versions()               # the version names, as the version selector lists them
    build.rows(build.versions()[0]) # its hands, as the hand list shows them
    build.lines("12 Hand")         # ["Hand 1. Regular.  Bid and play normally.", ...], as a copy puts them
"""

import collections
import functools
import json
import os

from .checks import TestFailure

ENVIRONMENT = "BIDTALLY_BUILD_INFO"
KEYS = ("name", "version", "description", "version_text", "file_version_text", "app_id", "author_mail",
        "company_name", "company_web_address", "zone_nickname", "yahoo_nickname", "game_sites_invitation",
        "vorn_info_address", "hand_lines")

BuildInfo = collections.namedtuple("BuildInfo", KEYS)
Hand = collections.namedtuple("Hand", "version index row line")


@functools.lru_cache(maxsize=None)
def info(path=None):
    """The build's identity: a BuildInfo read from path, or from the file BIDTALLY_BUILD_INFO names."""
    path = path or os.environ.get(ENVIRONMENT)
    if not path:
        raise TestFailure(f"{ENVIRONMENT} is not set: it names the build tree's generated/build_info.json "
                          "(CMake sets it on every Python test)")
    try:
        with open(path, encoding="utf-8") as handle:
            values = json.load(handle)
    except (OSError, ValueError) as error:
        raise TestFailure(f"cannot read the build's identity from {path}: {error}") from None
    missing = [key for key in KEYS if key not in values]
    if missing:
        raise TestFailure(f"{path} lacks {', '.join(missing)}")
    return BuildInfo(**{key: values[key] for key in KEYS})


@functools.lru_cache(maxsize=None)
def hands(path=None):
    """Every hand of every version, in list order: Hand(version, index, row, line)."""
    path = path or info().hand_lines
    found = []
    with open(path, encoding="utf-8") as handle:
        for number, text in enumerate(handle.read().splitlines(), start=1):
            if not text:
                continue
            fields = text.split("\t")
            if len(fields) != 4 or not fields[1].isdigit():
                raise TestFailure(f"{path}:{number}: not `version<TAB>index<TAB>row<TAB>line`: {text!r}")
            hand = Hand(fields[0], int(fields[1]), fields[2], fields[3])
            before = sum(1 for other in found if other.version == hand.version)
            if hand.index != before:
                raise TestFailure(f"{path}:{number}: hand {hand.index} of {hand.version!r} where {before} belongs")
            found.append(hand)
    return tuple(found)


def versions():
    """The versions in the order the version selector lists them."""
    return list(dict.fromkeys(hand.version for hand in hands()))


def _of(version):
    found = [hand for hand in hands() if hand.version == version]
    if not found:
        raise TestFailure(f"no hands of the version {version!r} in {info().hand_lines} (it has {versions()})")
    return found


def rows(version):
    """The rows of the hand list for that version, as it shows them."""
    return [hand.row for hand in _of(version)]


def lines(version):
    """The lines a copy of each hand of that version puts on the clipboard."""
    return [hand.line for hand in _of(version)]
