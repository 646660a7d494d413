#!/usr/bin/python3
"""Two games posted as a person does: "Enter Score", both scores typed, both bag counts picked from their lists,
"Post Score", the question "Check your Scores!" answered No (once with the mouse, once from the keyboard); then the
standings on screen and the report on the clipboard, read by another program, against totals worked out here."""

import sys

import harness
from harness import check, check_equal
from bidtally_driver.model import Tally

GAMES = [(250, 3, -100, 1), (120, 9, 80, 0)]


def post_game(s, main, frame, game, answer_with_keyboard):
    left_score, left_bags, right_score, right_bags = game
    s.click_accessible(s.find(frame, {"push button"}, "Enter Score"))
    post = s.find(frame, {"push button"}, "Post Score", what="the button renamed \"Post Score\"")
    for team, score, bags in (("Vara", left_score, left_bags), ("Vorn", right_score, right_bags)):
        box = s.find(frame, {"text", "entry"}, f"{team} team score")
        s.focus(main)
        s.click_accessible(box)
        harness.wait_for(lambda: s.has_state(box, s.atspi.STATE_FOCUSED), f"the {team} score box to take the focus",
                         timeout=5)
        s.type_text(str(score))
        harness.wait_for(lambda: s.text_of(box) == str(score), f"{score} in the {team} score box", timeout=5)
        s.pick_with_mouse(s.bag_list(frame, team, box), str(bags))

    s.click_accessible(post)
    question = s.wait_for_window("Check your Scores!")
    alert = s.window({"alert", "dialog"}, "Check your Scores!")
    s.find(alert, {"label"}, "Please be sure these scores are correct.  There's no way to correct wrong scores or "
                             "bags!  Do you need to change anything?")
    if answer_with_keyboard:
        s.focus(question)
        s.key("n")  # the access key of "&No"
    else:
        s.click_accessible(s.find(alert, {"push button"}, harness.re.compile("&?No")))
    s.wait_until_unmapped(question, "the question \"Check your Scores!\"")
    s.find(frame, {"push button"}, "Enter Score", what="the button named \"Enter Score\" again")


def test(s, args):
    main = s.start_past_splash()
    frame = s.main_frame()
    tally = Tally()
    for number, game in enumerate(GAMES, start=1):
        post_game(s, main, frame, game, answer_with_keyboard=(number == 2))
        tally.post(*game)
        s.wait_for_clipboard(tally.report(), timeout=5)
        s.find(frame, {"label"}, tally.games_line())
        s.find(frame, {"label"}, tally.spoken_standings())
        s.find(frame, {"label"}, "Score info is copied to the clipboard.")
        check(not s.find_all(frame, {"text", "entry"}, harness.re.compile("(Vara|Vorn) team score")),
              "the score boxes are still shown after the posting")

    # Worked by hand: Vara 250 + 120 = 370 and 3 + 9 = 12 bags, so 100 off and 2 bags left; Vorn -100 + 80.
    check_equal(tally.report(), "Score results after the 2nd game are:  Vara team's score is 270 with 2 bags.  "
                                "Vorn team's score is -20 with 1 bag.", "the hand-worked report")
    check_equal(s.clipboard(), tally.report(), "the report on the clipboard after the 2nd game")
    s.find(frame, {"label"}, "Vara team is winning by 290.")
    s.check_running()


if __name__ == "__main__":
    sys.exit(harness.main(test))
