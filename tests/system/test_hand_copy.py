#!/usr/bin/python3
"""Copying a hand as a person does: a version picked from the keyboard, a row double-clicked with the mouse, the
list's yellow flash, then the hand text read from the clipboard by another program while Bidtally runs; then the
same with Enter on a selected row."""

import sys
import time

import harness
from harness import check, check_equal

YELLOW = (255, 255, 0)
LIGHT_GREY = (224, 224, 224)

FIFTEEN = ["1. Regular", "2. Mirrors", "3. Suicide", "4. Pressure", "5. Plague", "6. Copy Cat", "7. Insane",
           "8. Bag 'em Pard", "9. Nil", "10. Faces", "11. Double Nil", "12. Homicide", "13. Kiss of Death",
           "14. Reverse Mirrors", "15. Progressive"]


def background_point(s, listbox, row):
    """A point of the list's own background: to the right of a short row's text, left of any scroll bar."""
    x, y, w, h = s.extents(row)
    lx, ly, lw, lh = s.extents(listbox)
    return min(x + w - 6, lx + lw - 24), y + h // 2


def test(s, args):
    main = s.start_past_splash()
    frame = s.main_frame()
    listbox = s.find(frame, {"list"}, "Hands of the chosen version")
    combo = s.find(s.find(frame, {"panel"}, "Version and Hands List"), {"combo box"}, what="the version selector")

    # Keyboard: the focus starts on "Enter Score"; Tab moves to the version selector; Down twice picks the second
    # version without opening the list.
    s.focus(main)
    s.key("Tab")
    harness.wait_for(lambda: s.has_state(combo, s.atspi.STATE_FOCUSED), "the version selector to take the focus",
                     timeout=5)
    s.key("Down", "Down")
    harness.wait_for(lambda: s.rows(listbox) == FIFTEEN, "the 15 hands of \"15 Hand\" in the list", timeout=5)
    combo.clear_cache()
    check_equal(combo.name, "15 Hand", "text shown by the version selector")
    check(s.clipboard() is None, "something is on the clipboard before any copy")

    # Double-click row 8 with the mouse.
    items = s.find_all(listbox, {"list item"})
    row = items[8]
    check_equal(row.name, "9. Nil", "row 8 of \"15 Hand\"")
    probe = background_point(s, listbox, items[0])
    check_equal(s.pixel(*probe), LIGHT_GREY, "colour of the hand list before the copy")
    expected = "Hand 9. Nil. All players must bid regular nil."
    sent = time.monotonic()
    s.click_accessible(row, repeat=2)
    colours = set()

    def copied():
        colours.add(s.pixel(*probe))
        return s.clipboard() == expected
    harness.wait_for(copied, f"the clipboard to hold {expected!r}", timeout=5, interval=0.02)
    harness.log(f"hand text on the clipboard {time.monotonic() - sent:.2f} s after the double-click was sent")
    check(YELLOW in colours, f"the list never flashed yellow during the copy (saw {sorted(colours)})")
    check_equal(s.pixel(*probe), LIGHT_GREY, "colour of the hand list after the flash")
    s.find(frame, {"label"}, "Hand info is copied to the clipboard")
    check(s.has_state(s.find_all(listbox, {"list item"})[8], s.atspi.STATE_SELECTED),
          "the double-clicked row is no longer selected after the copy")
    check_equal(s.clipboard(), expected, "clipboard a moment later (read again)")

    # Keyboard: Down selects the next row, Enter copies it.
    s.focus(main)
    s.key("Down")
    harness.wait_for(lambda: s.has_state(s.find_all(listbox, {"list item"})[9], s.atspi.STATE_SELECTED),
                     "row 9 to be selected", timeout=5)
    s.key("Return")
    s.wait_for_clipboard("Hand 10. Faces.  Each player bids the number of face cards in their hand (Jacks, Queens "
                         "and Kings).  Don't bid 10's or Aces.", timeout=5)
    check_equal(s.pixel(*probe), LIGHT_GREY, "colour of the hand list after the second flash")
    s.check_running()


if __name__ == "__main__":
    sys.exit(harness.main(test))
