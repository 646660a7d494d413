#!/usr/bin/python3
"""One whole round as a screen reader user makes it, through AT-SPI: controls are found by role and accessible
name, read by their names and texts, and worked by their own actions. The mouse is used only where AT-SPI cannot
act: to pick an entry of an opened drop-down list and to double-click a hand. The splash screen is left to close
by itself, as nothing in it can be reached without a mouse."""

import sys

import harness
from harness import check, check_equal
from bidtally_driver.model import Tally

GAME = (250, 3, -100, 1)


def test(s, args):
    s.start_program()
    splash = s.wait_for_splash()
    s.find(s.splash_accessible(), {"label"}, "Click anywhere on here to begin!")
    main = s.wait_for_window("Bidtally", "NORMAL", timeout=15)
    check(splash not in s.visible_windows(), "the splash screen is still up beside the main window")
    frame = s.main_frame()

    # The hand catalogue: pick "22 Hand", read its rows, copy row 4.
    panel = s.find(frame, {"panel"}, "Version and Hands List")
    combo = s.find(panel, {"combo box"}, what="the version selector")
    check_equal(combo.description, "This lists the different versions of Vorn Duruvi.", "version selector's tooltip")
    s.pick_with_mouse(combo, "22 Hand", open_with_action=True)
    listbox = s.find(panel, {"list"}, "Hands of the chosen version")
    rows = harness.wait_for(lambda: (lambda r: r if len(r) == 22 else None)(s.rows(listbox)),
                            "the 22 hands of \"22 Hand\"", timeout=5)
    check_equal((rows[0], rows[4], rows[9], rows[21]),
                ("1. Regular", "5. Double Nil", "10. Double Nil", "22. 2 of Duruvi"), "some rows of \"22 Hand\"")
    s.click_accessible(s.find_all(listbox, {"list item"})[4], repeat=2)
    s.wait_for_clipboard("Hand 5. Double Nil.  One person per team must bid double nil.  You may discuss the bid.",
                         timeout=5)
    notice = s.find(frame, {"label"}, "Hand info is copied to the clipboard")
    check_equal(notice.description, "The hand number, name and description have been copied to the clipboard.  "
                                    "You may paste this in the game room.", "tooltip of the hand notice")

    # The score sheet: one game, typed through the text interface, posted, the question answered No.
    sheet = s.find(frame, {"panel"}, "Game Scoring Information")
    s.find(sheet, {"label"}, 'Press the "Enter Score" button to record scores.')
    s.press(s.find(sheet, {"push button"}, "Enter Score"))
    post = s.find(sheet, {"push button"}, "Post Score", what="the button renamed \"Post Score\"")
    left_score, left_bags, right_score, right_bags = GAME
    for team, score, bags in (("Vara", left_score, left_bags), ("Vorn", right_score, right_bags)):
        box = s.find(sheet, {"text", "entry"}, f"{team} team score")
        s.set_text(box, str(score))
        check_equal(s.text_of(box), str(score), f"text of the {team} score box")
        bag_list = s.bag_list(sheet, team, box)
        entries = [item.name for item in s.find_all(bag_list, {"list item"}, showing_only=False)]
        check_equal(entries, [str(n) for n in range(10)], f"entries of the {team} bag list")
        s.pick_with_mouse(bag_list, str(bags), open_with_action=True)
        # Which box and which value: the caption that labels the list names the team and the count picked.
        check(f"{team} team bags, {bags}" in s.labels_of(bag_list),
              f"the {team} bag list is labelled {s.labels_of(bag_list)}")
        check(f"{team} team score" in s.labels_of(box), f"the {team} score box is labelled {s.labels_of(box)}")
    s.press(post)
    alert = s.window({"alert"}, "Check your Scores!")
    s.find(alert, {"label"}, "Please be sure these scores are correct.  There's no way to correct wrong scores or "
                             "bags!  Do you need to change anything?")
    s.press(s.find(alert, {"push button"}, harness.re.compile("&?No")))
    harness.wait_for(lambda: not any(a.name == "Check your Scores!" and s.is_showing(a) for a in s.top_levels()),
                     "the question to close", timeout=5)

    tally = Tally()
    tally.post(*GAME)
    s.find(sheet, {"push button"}, "Enter Score", what="the button named \"Enter Score\" again")
    s.find(sheet, {"label"}, tally.games_line())
    s.find(sheet, {"label"}, tally.spoken_standings())
    check_equal(tally.standings_line(), "team is winning by 350.", "hand-worked standings line")
    s.find(frame, {"label"}, "Score info is copied to the clipboard.")
    s.wait_for_clipboard(tally.report(), timeout=5)
    for team, total, bags in (("Vara", "250", "3"), ("Vorn", "-100", "1")):
        check_equal(s.text_of(s.find(sheet, {"text", "entry"}, f"{team} team total score")), total,
                    f"{team} total score")
        check_equal(s.text_of(s.find(sheet, {"text", "entry"}, f"{team} team total bags")), bags, f"{team} total bags")

    # About, opened from the Help menu and closed with its OK button.
    s.press(s.find(frame, {"menu item"}, harness.re.compile(r"About\s*"), showing_only=False), opens_modal=True)
    about = s.window({"dialog"}, "About Bidtally")
    s.find(about, {"label"}, "Bidtally")
    s.find(about, {"label"}, "Bidtally Version 1.1")
    s.press(s.find(about, {"push button"}, "OK"))
    harness.wait_for(lambda: not s.windows_named("About Bidtally"), "the About dialog to close", timeout=5)

    # The sheet is as it was, and File, Exit ends the program.
    s.find(sheet, {"label"}, tally.spoken_standings())
    s.press(s.find(frame, {"menu item"}, "Exit", showing_only=False), opens_modal=True)
    check_equal(s.wait_for_exit(), 0, "exit code after File, Exit")


if __name__ == "__main__":
    sys.exit(harness.main(test))
