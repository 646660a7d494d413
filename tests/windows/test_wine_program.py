#!/usr/bin/python3
"""The real bidtally.exe under Wine, used as a person on Windows uses it: the splash screen clicked away, a version
picked from the keyboard, a hand copied by a double-click and the next one by Enter, a game posted (the question
answered No), About and its OK, the information dialog's address copied by a click, then File, Exit, which ends
the program with exit code 0. What the program copied is read from X11's clipboard by xclip, which Wine's
clipboard feeds.

Usage: test_wine_program.py BIDTALLY.EXE WINTOOL.EXE --vorn-info-address=ADDRESS [--screenshots=FOLDER]"""

import argparse
import os
import sys
from pathlib import Path

import winedesktop
from winedesktop import TWIPS_PER_PIXEL, check, harness, log, wait_for

LIST_GREY = (224, 224, 224)
HAND_LINES = Path(__file__).resolve().parent.parent / "catalogue" / "hand-lines.txt"


def px(twips):
    return round(twips / TWIPS_PER_PIXEL)


def hands_of(version):
    rows = [line.split("\t") for line in HAND_LINES.read_text(encoding="utf-8").splitlines() if line]
    return [text for name, _, text in rows if name == version]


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


def shoot(s, args, window, name):
    if args.screenshots:
        path = Path(args.screenshots) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        s.screenshot_window(window, str(path))
        log(f"screenshot {path}")


def test(s, argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--vorn-info-address", required=True)
    parser.add_argument("--screenshots")
    args = parser.parse_args(argv)

    s.start_program()
    splash = s.wait_for_windows_window("Bidtally", framed=False, timeout=60)
    log(f"splash {splash} {s.since_start():.1f} s after the start")
    shoot(s, args, splash, "windows-splash.png")
    s.click_at((splash.left + splash.right) // 2, (splash.top + splash.bottom) // 2)
    main = s.wait_for_windows_window("Bidtally", framed=True)
    s.wait_until_gone("Bidtally", framed=False)
    log(f"main window {main}")
    # The designed outer size, 6975 x 5910 twips, give or take the frame Windows draws.
    check(abs((main.right - main.left) - px(6975)) <= 8 and abs((main.bottom - main.top) - px(5910)) <= 8,
          f"the main window is {main.right - main.left}x{main.bottom - main.top}, designed "
          f"{px(6975)}x{px(5910)}")
    check(s.clipboard() is None, "something is on the clipboard before any copy")

    # The focus starts on "Enter Score"; Tab moves to the version selector, Down picks the first version.
    s.keys("Tab")
    s.keys("Down")
    twelve = hands_of("12 Hand")
    check(len(twelve) == 12, f"hand-lines.txt lists {len(twelve)} hands of \"12 Hand\"")
    x, list_top, area_top = wait_for(lambda: find_hand_list(s, main), "the hand list", timeout=10)
    # The first row holds text once the version is picked: some pixel of its left part is not grey.
    row_y = list_top + 8
    wait_for(lambda: any(c != LIST_GREY for c in s.column(main.client_left + px(80 + 135) + 8, row_y - 4, row_y + 4)),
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
    shoot(s, args, main, "windows-main.png")

    # A game: "Enter Score", both scores typed and both bag counts picked from the keyboard, "Post Score", the
    # question answered No; the report is on the clipboard.
    frame_left, frame_top = main.client_left + px(2780), area_top + px(120)
    button = (frame_left + px(200 + 600), frame_top + px(3850 + 187))
    s.click_at(*button)
    s.click_at(frame_left + px(160 + 500), frame_top + px(3500 + 142))
    tally = harness.Tally()
    game = (250, 3, -100, 1)
    s.type_keys(str(game[0]))
    s.keys("Tab", str(game[1]), "Tab")
    s.type_keys(str(game[2]))
    s.keys("Tab", str(game[3]))
    s.click_at(*button)
    question = s.wait_for_windows_window("Check your Scores!")
    shoot(s, args, question, "windows-question.png")
    s.keys("n")
    s.wait_until_gone("Check your Scores!")
    tally.post(*game)
    s.wait_for_clipboard(tally.report(), timeout=10)
    log(f"the report: {tally.report()!r}")
    shoot(s, args, main, "windows-score.png")

    # About (Alt+H, A), closed with its OK button from the keyboard.
    s.keys("alt+h", "a")
    about = s.wait_for_windows_window("About Bidtally")
    shoot(s, args, about, "windows-about.png")
    s.keys("Return")
    s.wait_until_gone("About Bidtally")

    # The information dialog (Alt+H, M): a click on the address copies it.
    s.keys("alt+h", "m")
    info = s.wait_for_windows_window("Vorn Duruvi Additional Info")
    s.click_at(info.client_left + px(345) + 20, info.client_top + px(600 + 120))
    s.wait_for_clipboard(args.vorn_info_address, timeout=10)
    log(f"the information dialog copied {args.vorn_info_address!r}")
    shoot(s, args, info, "windows-info.png")
    s.keys("alt+F4")
    s.wait_until_gone("Vorn Duruvi Additional Info")

    # File, Exit.
    s.keys("alt+f", "x")
    harness.check_equal(s.wait_for_exit(timeout=30), 0, "exit code after File, Exit")


if __name__ == "__main__":
    sys.exit(winedesktop.main(test, "wine-program"))
