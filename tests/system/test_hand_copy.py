"""Copying a hand as a person does: a version picked from the keyboard, a row double-clicked with the mouse, the
list's yellow flash, then the hand text read from the clipboard by another program while Bidtally runs; and Enter
on the row below a copied one, which copies that row with the same flash.

The version is the selector's second entry (two Downs from none picked), its rows and texts the golden file's
(build.rows, build.lines)."""

import time

from bidtally_driver import build
from bidtally_driver.case import X11Case
from bidtally_driver.checks import check, check_equal, log, wait_for, wait_for_equal

YELLOW = (255, 255, 0)
LIGHT_GREY = (224, 224, 224)
ROW = 8  # the row double-clicked; Enter then copies the one below it
NOTICE = "Hand info is copied to the clipboard"


class HandCopyTest(X11Case):
    def setUp(self):
        super().setUp()
        self.version = build.versions()[1]

    def pick_the_second_version_from_the_keyboard(self):
        """The main window, its AT-SPI frame and hand list, the version picked from the keyboard."""
        s = self.s
        main = s.start_past_splash()
        frame = s.main_frame()
        listbox = s.find(frame, {"list"}, "Hands of the chosen version", what="the hand list")
        combo = s.find(s.find(frame, {"panel"}, "Version and Hands List"), {"combo box"}, what="the version selector")
        # The focus starts on "Enter Score"; Tab moves to the version selector; Down twice picks the second version
        # without opening the list.
        s.focus(main)
        s.key("Tab")
        wait_for(lambda: s.has_state(combo, s.atspi.STATE_FOCUSED), "the version selector to take the focus",
                 timeout=5)
        s.key("Down", "Down")
        wait_for_equal(lambda: s.rows(listbox), build.rows(self.version),
                       "rows of the hand list after two Downs on the version selector", timeout=5)
        combo.clear_cache()
        check_equal(combo.name, self.version, "text shown by the version selector")
        return main, frame, listbox

    def background_point(self, listbox):
        """A point of the list's own background: to the right of the first row's short text, left of any scroll
        bar."""
        s = self.s
        x, y, w, h = s.extents(s.find_all(listbox, {"list item"})[0])
        lx, ly, lw, lh = s.extents(listbox)
        return min(x + w - 6, lx + lw - 24), y + h // 2

    def copy_watching_the_list(self, copy, expected, probe, what):
        """Does copy() and waits until the clipboard holds expected, sampling the list's colour at probe meanwhile;
        returns the colours seen."""
        s = self.s
        colours = set()

        def clipboard():
            colours.add(s.pixel(*probe))
            return s.clipboard()
        sent = time.monotonic()
        copy()
        wait_for_equal(clipboard, expected, f"the clipboard after {what}", timeout=5, interval=0.02)
        log(f"hand text on the clipboard {time.monotonic() - sent:.2f} s after {what} was sent")
        return colours

    def row_selected(self, listbox, index):
        s = self.s
        return s.has_state(s.find_all(listbox, {"list item"})[index], s.atspi.STATE_SELECTED)

    def test_double_click_on_a_row(self):
        s = self.s
        _, frame, listbox = self.pick_the_second_version_from_the_keyboard()
        check_equal(s.clipboard(), None, "the clipboard before any copy")

        row = s.find_all(listbox, {"list item"})[ROW]
        check_equal(row.name, build.rows(self.version)[ROW], f"row {ROW} of {self.version!r} in the hand list")
        probe = self.background_point(listbox)
        check_equal(s.pixel(*probe), LIGHT_GREY, "colour of the hand list before the copy")
        expected = build.lines(self.version)[ROW]
        colours = self.copy_watching_the_list(lambda: s.click_accessible(row, repeat=2), expected, probe,
                                              f"the double-click on row {ROW}")
        check(YELLOW in colours, f"the hand list never flashed yellow during the copy (saw {sorted(colours)})")
        check_equal(s.pixel(*probe), LIGHT_GREY, "colour of the hand list after the flash")
        s.find(frame, {"label"}, NOTICE, what="the clipboard notice")
        check(self.row_selected(listbox, ROW), f"row {ROW}, double-clicked, is no longer selected after the copy")
        check_equal(s.clipboard(), expected, "clipboard a moment later (read again)")
        s.check_running()

    def test_enter_on_the_row_below(self):
        s = self.s
        main, frame, listbox = self.pick_the_second_version_from_the_keyboard()
        probe = self.background_point(listbox)
        row = s.find_all(listbox, {"list item"})[ROW]
        self.copy_watching_the_list(lambda: s.click_accessible(row, repeat=2), build.lines(self.version)[ROW], probe,
                                    f"the double-click on row {ROW}")

        # Down selects the next row, Enter copies it.
        s.focus(main)
        s.key("Down")
        wait_for(lambda: self.row_selected(listbox, ROW + 1), f"row {ROW + 1} to be selected after Down", timeout=5)
        colours = self.copy_watching_the_list(lambda: s.key("Return"), build.lines(self.version)[ROW + 1], probe,
                                              f"Enter on row {ROW + 1}")
        check(YELLOW in colours, f"the hand list never flashed yellow during the copy by Enter (saw {sorted(colours)})")
        check_equal(s.pixel(*probe), LIGHT_GREY, "colour of the hand list after the second flash")
        s.find(frame, {"label"}, NOTICE, what="the clipboard notice")
        s.check_running()
