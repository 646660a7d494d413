"""Two games posted as a person does: "Enter Score", both scores typed, both bag counts picked from their lists,
"Post Score", the question "Check your Scores!" answered No (once with the mouse, once from the keyboard); then the
standings and the totals on screen and the report on the clipboard, read by another program, against totals worked
out by the model (model.Tally)."""

import re

from bidtally_driver.case import X11Case
from bidtally_driver.checks import check, check_equal, wait_for, wait_for_equal
from bidtally_driver.model import Tally

GAMES = [(250, 3, -100, 1), (120, 9, 80, 0)]
QUESTION = "Check your Scores!"


class ScoreTest(X11Case):
    def post_game(self, main, frame, names, game, answer_with_keyboard):
        s = self.s
        left_score, left_bags, right_score, right_bags = game
        s.click_accessible(s.find(frame, {"push button"}, "Enter Score", what='the "Enter Score" button'))
        post = s.find(frame, {"push button"}, "Post Score", what="the button renamed \"Post Score\"")
        for team, score, bags in ((names[0], left_score, left_bags), (names[1], right_score, right_bags)):
            box = s.find(frame, {"text", "entry"}, f"{team} team score", what=f"the {team} score box")
            s.focus(main)
            s.click_accessible(box)
            wait_for(lambda: s.has_state(box, s.atspi.STATE_FOCUSED), f"the {team} score box to take the focus",
                     timeout=5)
            s.type_text(str(score))
            wait_for_equal(lambda: s.text_of(box), str(score), f"text of the {team} score box after typing", timeout=5)
            s.pick_with_mouse(s.bag_list(frame, team, box), str(bags))

        s.click_accessible(post)
        question = s.wait_for_window(QUESTION)
        alert = s.window({"alert", "dialog"}, QUESTION)
        s.find(alert, {"label"}, "Please be sure these scores are correct.  There's no way to correct wrong scores or "
                                 "bags!  Do you need to change anything?", what="the question's text")
        if answer_with_keyboard:
            s.focus(question)
            s.key("n")  # the access key of "&No"
        else:
            s.click_accessible(s.find(alert, {"push button"}, re.compile("&?No"), what="the question's No button"))
        s.wait_until_unmapped(question, f"the question {QUESTION!r}")
        s.find(frame, {"push button"}, "Enter Score", what="the button named \"Enter Score\" again")

    def test_two_games_posted(self):
        s = self.s
        main = s.start_past_splash()
        frame = s.main_frame()
        tally = Tally()
        for number, game in enumerate(GAMES, start=1):
            self.post_game(main, frame, tally.names, game, answer_with_keyboard=(number == 2))
            tally.post(*game)
            s.wait_for_clipboard(tally.report(), timeout=5)
            s.find(frame, {"label"}, tally.games_line(), what=f"the games line after game {number}")
            s.find(frame, {"label"}, tally.spoken_standings(), what=f"the standings after game {number}")
            s.find(frame, {"label"}, "Score info is copied to the clipboard.", what="the clipboard notice")
            check(not s.find_all(frame, {"text", "entry"}, re.compile("(Vara|Vorn) team score")),
                  "the score boxes are still shown after the posting")
            for side, team in enumerate(tally.names):
                for what, expected in (("total score", tally.total_text(side)), ("total bags", str(tally.bags[side]))):
                    box = s.find(frame, {"text", "entry"}, f"{team} team {what}", what=f"the {team} {what} box")
                    wait_for_equal(lambda: s.text_of(box), expected, f"the {team} {what} box after game {number}",
                                   timeout=5)

        # Worked by hand: Vara 250 + 120 = 370 and 3 + 9 = 12 bags, so 100 off and 2 bags left; Vorn -100 + 80.
        check_equal(tally.report(), "Score results after the 2nd game are:  Vara team's score is 270 with 2 bags.  "
                                    "Vorn team's score is -20 with 1 bag.", "the hand-worked report")
        check_equal(s.clipboard(), tally.report(), "the report on the clipboard after the 2nd game")
        s.find(frame, {"label"}, "Vara team is winning by 290.", what="the standings after the 2nd game")
        s.check_running()
