"""The program as a screen reader user works it, through AT-SPI: controls are found by role and accessible name,
read by their names and texts, and worked by their own actions. The mouse is used only where AT-SPI cannot act: to
pick an entry of an opened drop-down list and to double-click a hand. The splash screen is left to close by itself,
as nothing in it can be reached without a mouse.

Two scenarios: a hand of "22 Hand" copied, and one game posted with About opened and closed after it. The hands are
the golden file's (build.rows, build.lines), the sums the model's (model.Tally), the version the build's."""

import re

from bidtally_driver import build
from bidtally_driver.case import X11Case
from bidtally_driver.checks import check, check_equal, wait_for, wait_for_equal
from bidtally_driver.model import Tally

VERSION = "22 Hand"
ROW = 4  # the hand copied
GAME = (250, 3, -100, 1)
QUESTION = "Check your Scores!"


class ScreenReaderTest(X11Case):
    def start_and_wait_for_the_main_window(self):
        """Starts the program, reads the splash screen's invitation and waits until the splash closes by itself;
        returns the main window's AT-SPI frame."""
        s = self.s
        s.start_program()
        splash = s.wait_for_splash()
        s.find(s.splash_accessible(), {"label"}, "Click anywhere on here to begin!", what="the splash's invitation")
        s.wait_for_window(self.info.name, "NORMAL", timeout=15)
        check(splash not in s.visible_windows(), "the splash screen is still up beside the main window")
        return s.main_frame()

    def exit_by_its_menu_item(self, frame):
        s = self.s
        s.press(s.find(frame, {"menu item"}, "Exit", showing_only=False, what="the menu item Exit"), opens_modal=True)
        check_equal(s.wait_for_exit(), 0, "exit code after File, Exit")

    def test_hand_copied(self):
        s = self.s
        frame = self.start_and_wait_for_the_main_window()

        # The hand catalogue: pick the version, read its rows, copy one.
        panel = s.find(frame, {"panel"}, "Version and Hands List", what="the hand catalogue's panel")
        combo = s.find(panel, {"combo box"}, what="the version selector")
        check_equal(combo.description, "This lists the different versions of Vorn Duruvi.",
                    "version selector's tooltip")
        s.pick_with_mouse(combo, VERSION, open_with_action=True)
        listbox = s.find(panel, {"list"}, "Hands of the chosen version", what="the hand list")
        wait_for_equal(lambda: s.rows(listbox), build.rows(VERSION), f"rows of the hand list for {VERSION!r}",
                       timeout=5)
        s.click_accessible(s.find_all(listbox, {"list item"})[ROW], repeat=2)
        s.wait_for_clipboard(build.lines(VERSION)[ROW], timeout=5)
        notice = s.find(frame, {"label"}, "Hand info is copied to the clipboard", what="the hand notice")
        check_equal(notice.description, "The hand number, name and description have been copied to the clipboard.  "
                                        "You may paste this in the game room.", "tooltip of the hand notice")
        self.exit_by_its_menu_item(frame)

    def test_game_posted(self):
        s = self.s
        frame = self.start_and_wait_for_the_main_window()

        # The score sheet: one game, typed through the text interface, posted, the question answered No.
        tally = Tally()
        sheet = s.find(frame, {"panel"}, "Game Scoring Information", what="the score sheet's panel")
        s.find(sheet, {"label"}, 'Press the "Enter Score" button to record scores.', what="the score sheet's hint")
        s.press(s.find(sheet, {"push button"}, "Enter Score", what='the "Enter Score" button'))
        post = s.find(sheet, {"push button"}, "Post Score", what="the button renamed \"Post Score\"")
        left_score, left_bags, right_score, right_bags = GAME
        for team, score, bags in ((tally.names[0], left_score, left_bags), (tally.names[1], right_score, right_bags)):
            box = s.find(sheet, {"text", "entry"}, f"{team} team score", what=f"the {team} score box")
            s.set_text(box, str(score))
            check_equal(s.text_of(box), str(score), f"text of the {team} score box")
            bag_list = s.bag_list(sheet, team, box)
            entries = [item.name for item in s.find_all(bag_list, {"list item"}, showing_only=False)]
            check_equal(entries, [str(n) for n in range(10)], f"entries of the {team} bag list")
            s.pick_with_mouse(bag_list, str(bags), open_with_action=True)
            # Which box and which value: the caption that labels the list names the team and the count picked.
            check(f"{team} team bags, {bags}" in s.labels_of(bag_list),
                  f"the {team} bag list is labelled {s.labels_of(bag_list)}, not {team} team bags, {bags}")
            check(f"{team} team score" in s.labels_of(box),
                  f"the {team} score box is labelled {s.labels_of(box)}, not {team} team score")
        s.press(post)
        alert = s.window({"alert"}, QUESTION)
        s.find(alert, {"label"}, "Please be sure these scores are correct.  There's no way to correct wrong scores or "
                                 "bags!  Do you need to change anything?", what="the question's text")
        s.press(s.find(alert, {"push button"}, re.compile("&?No"), what="the question's No button"))
        wait_for(lambda: not any(a.name == QUESTION and s.is_showing(a) for a in s.top_levels()),
                 "the question to close", timeout=5)

        tally.post(*GAME)
        s.find(sheet, {"push button"}, "Enter Score", what="the button named \"Enter Score\" again")
        s.find(sheet, {"label"}, tally.games_line(), what="the games line")
        s.find(sheet, {"label"}, tally.spoken_standings(), what="the standings")
        check_equal(tally.standings_line(), "team is winning by 350.", "hand-worked standings line")
        s.find(frame, {"label"}, "Score info is copied to the clipboard.", what="the score notice")
        s.wait_for_clipboard(tally.report(), timeout=5)
        # Worked by hand: one game, no penalty.
        check_equal([(tally.total_text(side), str(tally.bags[side])) for side in (0, 1)], [("250", "3"), ("-100", "1")],
                    "hand-worked totals and bags")
        for side, team in enumerate(tally.names):
            check_equal(s.text_of(s.find(sheet, {"text", "entry"}, f"{team} team total score")),
                        tally.total_text(side), f"{team} total score")
            check_equal(s.text_of(s.find(sheet, {"text", "entry"}, f"{team} team total bags")), str(tally.bags[side]),
                        f"{team} total bags")

        # About, opened from the Help menu and closed with its OK button.
        s.press(s.find(frame, {"menu item"}, re.compile(r"About\s*"), showing_only=False, what="the menu item About"),
                opens_modal=True)
        about = s.window({"dialog"}, "About Bidtally")
        s.find(about, {"label"}, self.info.name, what="the About dialog's title label")
        s.find(about, {"label"}, f"{self.info.name} {self.info.version_text}", what="the About dialog's version label")
        s.press(s.find(about, {"push button"}, "OK", what="the About dialog's OK button"))
        wait_for(lambda: not s.windows_named("About Bidtally"), "the About dialog to close", timeout=5)

        # The sheet is as it was, and File, Exit ends the program.
        s.find(sheet, {"label"}, tally.spoken_standings(), what="the standings after About")
        self.exit_by_its_menu_item(frame)
