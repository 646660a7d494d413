#!/usr/bin/python3
"""One whole round by keyboard alone with a real screen reader, Orca, running, and what it says at each step.

Under a window manager (openbox, with Alt+F4 to close a window, as a desktop has), no focus is given by hand: the
splash screen, the main window and the dialogs take the keyboard as a player's desktop gives it to them. The
round: the version picked with the arrow keys, a hand copied with Enter, the left team renamed, one game entered
(scores typed, one bag count picked with the arrow keys and one in the open list) and posted with the question
answered No, a walk through the totals and the running lists, About opened and closed, the information dialog
opened, its address pressed with Enter and Space and the dialog closed, and File, Exit.

Each step waits until Orca has said what the step expects before the next key goes, so that a slow moment cannot
make keys run ahead of the speech; the judgement is made again on Orca's complete log once it has ended: every
expected utterance, in the order of the steps. The chords that open a menu or a list (Alt+H, Alt+F, Alt+Down) go to
the program as one key with Alt held, so that a screen reader slow to answer the Alt press cannot have it handed to
the open menu, or to the menu bar, after the chord."""

import re
import sys

import harness
import screenreader
from harness import check_equal
from bidtally_driver.model import Tally

# Alt+F4 closes the active window: the information dialog has no button, only its title bar.
OPENBOX_RC = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
</openbox_config>
"""

LEFT = "Kestrel"  # the left team's name, typed over "Vara"
RIGHT = "Vorn"
GAME = (250, 3, -100, 1)
HAND = "Hand 5. Double Nil.  One person per team must bid double nil.  You may discuss the bid."


class Round:
    """Keys to the focused window, each followed by what Orca must say to it."""

    def __init__(self, session, reader):
        self.s = session
        self.reader = reader
        self.expected = []

    def keys(self, key, *heard, timeout=harness.DEFAULT_TIMEOUT):
        """One key at a time: Orca speaks only the newest of changes that come faster than it speaks."""
        at = self.reader.mark()
        self.s.key(key)
        self._hear(at, heard, timeout)

    def chord(self, chord, *heard):
        """An Alt chord that opens a menu or a list, sent so that the program alone takes it (see
        harness.send_chord): pressed by xdotool, its Alt can reach the program only after the menu has opened, or
        after the menu bar has taken the keyboard."""
        at = self.reader.mark()
        self.s.chord(chord)
        self._hear(at, heard, harness.DEFAULT_TIMEOUT)

    def type(self, text, *heard):
        at = self.reader.mark()
        self.s.type_text(text)
        self._hear(at, heard, harness.DEFAULT_TIMEOUT)

    def hear(self, at, *heard):
        """What Orca must say, from the place at on, with no key pressed for it."""
        self._hear(at, heard, harness.DEFAULT_TIMEOUT)

    def _hear(self, at, heard, timeout):
        for text in heard:
            at = self.reader.wait_for(text, at, timeout=timeout)
        self.expected += heard


def test(s, args):
    s.start_window_manager(OPENBOX_RC)
    reader = screenreader.ScreenReader(s)
    reader.start()
    r = Round(s, reader)
    tally = Tally(LEFT, RIGHT)
    tally.post(*GAME)
    left_score, left_bags, right_score, right_bags = GAME

    # Under the sanitizers: a real screen reader now and then leaves a key event of Qt's accessibility bridge
    # unanswered ("keyEventError NoReply"), and the bridge and libdbus keep what they sent it; those leaks are
    # theirs and come and go with the screen reader's timing, so leaks are not judged in this one test.
    if "ASAN_OPTIONS" in s.env:
        s.env["ASAN_OPTIONS"] += ":detect_leaks=0"
    at = reader.mark()
    s.start_program()
    splash = s.wait_for_splash()
    harness.wait_for(lambda: s.focused_window() == str(splash), "the splash screen to have the keyboard", timeout=5)
    # The splash heard before its Enter: a screen reader still busy with the program's start when the key comes
    # takes the main window for the one it was in, and names no window as the focus moves.
    r.hear(at, re.compile(r"Bidtally dialog .*Click anywhere on here to begin! .*"))
    r.keys("Return", "Bidtally frame.", "Enter Score push button.", "Press me to enter/post game scores.",
           timeout=15)

    # The version, picked with the arrow keys: each pick is heard, with nothing but the box showing it.
    r.keys("Tab", "Vorn Duruvi version combo box.", "This lists the different versions of Vorn Duruvi.")
    r.keys("Down", "notification 12 Hand.")
    r.keys("Down", "notification 15 Hand.")
    r.keys("Down", "notification 22 Hand.")

    # A hand copied with Enter: the notice is heard while the list keeps the focus.
    r.keys("Tab", "Hands of the chosen version.", "List with 22 items.")
    for hand in ("2. Mirrors.", "3. Suicide.", "4. Pressure.", "5. Double Nil."):
        r.keys("Down", hand)
    r.keys("Return", "notification Hand info is copied to the clipboard.")
    s.wait_for_clipboard(HAND, timeout=5)

    # The left team renamed: everything named after it follows.
    r.keys("Tab", "Left team name text.")
    r.type(LEFT, *[f"{letter} " for letter in LEFT])
    r.keys("Tab", "Right team name text.")

    # Back to the button, which opens the entry under its new caption.
    r.keys("shift+Tab", "Left team name text.")
    r.keys("shift+Tab", "Hands of the chosen version.")
    r.keys("shift+Tab", "22 Hand combo box.")
    r.keys("shift+Tab", "Enter Score push button.")
    r.keys("Return", "notification Post Score.")

    # The entry: each box says its team; a bag count picked with the arrow keys is said as it changes, one picked
    # in the open list is heard there and with the box as the list closes.
    r.keys("shift+Tab", f"{RIGHT} team bags combo box.", "Enter the number of bags here.")
    r.keys("shift+Tab", f"{RIGHT} team score text.", "Enter the game score here.")
    r.keys("shift+Tab", f"{LEFT} team bags combo box.")
    r.keys("shift+Tab", f"{LEFT} team score text.")
    r.type(str(left_score), *[f"{digit} " for digit in str(left_score)])
    r.keys("Tab", f"{LEFT} team bags combo box.")
    for count in range(left_bags + 1):
        r.keys("Down", f"notification {LEFT} team bags, {count}.")
    r.keys("Tab", f"{RIGHT} team score text.")
    r.type(str(right_score), "dash ", *[f"{digit} " for digit in str(right_score)[1:]])
    r.keys("Tab", f"{RIGHT} team bags combo box.")
    r.chord("alt+Down", "List with 10 items.")
    for count in range(1, right_bags + 1):
        r.keys("Down", f"{count}.")
    r.keys("Return", f"{RIGHT} team bags, {right_bags} combo box.", "Enter the number of bags here.")

    # Posted, the question answered No: the button, focused again, tells the games line and the standings.
    r.keys("Tab", "Post Score push button.")
    r.keys("Return", "alert Check your Scores!",
           "Please be sure these scores are correct.  There's no way to correct wrong scores or bags!  "
           "Do you need to change anything?", "Yes push button.")
    r.keys("Tab", "No push button.")
    r.keys("space", "Enter Score push button.",
           f"{tally.games_line()} {tally.spoken_standings(LEFT, RIGHT)} Press me to enter/post game scores.")
    s.wait_for_clipboard(tally.report(), timeout=5)

    # The totals and the running lists, each with its team and what it holds.
    r.keys("Tab", "22 Hand combo box.")
    r.keys("Tab", "Hands of the chosen version.")
    r.keys("Tab", "Left team name text.")
    r.keys("Tab", "Right team name text.")
    # A total's text is heard as the focus selects it, then the box.
    for team, what, value in ((LEFT, "total score", tally.total_text(0)), (LEFT, "total bags", str(tally.bags[0])),
                              (RIGHT, "total score", tally.total_text(1)), (RIGHT, "total bags", str(tally.bags[1]))):
        r.keys("Tab", value, f"{team} team {what} read only text.")
    for team, what in ((LEFT, "scores list"), (LEFT, "bags list"), (RIGHT, "scores list"), (RIGHT, "bags list")):
        r.keys("Tab", f"{team} team {what} read only text.")
    r.keys("Tab", "Leading team colour read only text.", f"{LEFT} team leads.")
    r.keys("Tab", "Enter Score push button.")

    # About: its texts, the version and the address included; OK closes it.
    r.chord("alt+h", "More Vorn Duruvi Info...")
    r.keys("a", "About Bidtally dialog Bidtally Version 1.1 This utility came about because of my desire to have a "
                "simple resource to list the hands of the different versions of Vorn Duruvi and keep track of game "
                "scores. The author's e-mail address: bidtally@example.org Do you play on the Zone "
                "(zone.example.org) or on Yahoo (games.example.com)?  If so, look me up! Zone Name:  BidtallyZone "
                "Yahoo Name:  BidtallyYahoo.", "OK push button.")
    r.keys("Return", "Enter Score push button.")

    # The information dialog: its texts, and the address as a button that Enter and Space press.
    address = args.vorn_info_address
    pasted = "Now paste it into the browser address area and hit [Enter]."
    r.chord("alt+h", "More Vorn Duruvi Info...")
    r.keys("m", "Vorn Duruvi Additional Info dialog Check out this site for Vorn Duruvi information Click the "
                "website above to copy it to the clipboard. Sign up for Vorn Duruvi Tournaments Find other IGZ Vorn "
                "players Add your nickname to the players list Check the Vorn Duruvi History page to see what's "
                "happening with Vorn. General rules and scoring information.",
           f"Copy the web address {address} to the clipboard push button Space.")
    r.keys("Return", f"notification {pasted}")
    s.wait_for_clipboard(address, timeout=5)
    r.keys("space", f"notification {pasted}")
    r.keys("alt+F4", "Bidtally frame.", "Enter Score push button.")

    # File, Exit.
    r.chord("alt+f", "Exit.")
    s.key("x")
    check_equal(s.wait_for_exit(), 0, "exit code after File, Exit")

    # The complete log, once the screen reader has ended: everything expected, in the order of the steps.
    reader.stop()
    spoken = [text for _, text in reader.utterances]
    harness.log("the screen reader said:\n    " + "\n    ".join(repr(text) for text in spoken))
    screenreader.check_in_order(spoken, ["Screen reader on."] + r.expected)


if __name__ == "__main__":
    sys.exit(harness.main(test))
