"""The score sheet's rule worked by hand, for every test that checks what the program reports: the totals, the
ten-bag penalty (a team whose bags reach ten loses 100 points and keeps the bags over ten), the report a posting
puts on the clipboard and the standings line. It is written here on its own, from the rule, and never asks the
program: a test compares the program with it."""


def ordinal_piece(games):
    """English ordinals: 1st, 2nd, 3rd, 11th, 12th, 13th, 21st, 22nd, 23rd, 111th, 121st ..."""
    ending = "th" if 11 <= games % 100 <= 13 else {1: "st", 2: "nd", 3: "rd"}.get(games % 10, "th")
    return ending + " game are:  "


def group(number):
    """A whole number with "," between groups of three digits, as the score sheet shows totals and leads."""
    return f"{number:,}"


class Tally:
    """The score sheet's arithmetic worked by hand: totals, bag penalty, the report a posting puts on the
    clipboard and the standings line. names may be changed between postings, as a player renames a team."""

    def __init__(self, left="Vara", right="Vorn"):
        self.names = [left, right]
        self.totals = [0, 0]
        self.bags = [0, 0]
        self.games = 0

    def post(self, left_score, left_bags, right_score, right_bags):
        self.games += 1
        for side, (score, bags) in enumerate(((left_score, left_bags), (right_score, right_bags))):
            total = self.totals[side] + score
            count = self.bags[side] + bags
            if count >= 10:
                total -= 100
                count -= 10
            self.totals[side], self.bags[side] = total, count

    def total_text(self, side):
        return "0" if self.totals[side] == 0 else group(self.totals[side])

    def report(self):
        parts = [f"Score results after the {self.games}{ordinal_piece(self.games)}"]
        for side in (0, 1):
            word = "bag" if self.bags[side] == 1 else "bags"
            parts.append(f"{self.names[side]} team's score is {self.total_text(side)} with {self.bags[side]} {word}."
                         + ("  " if side == 0 else ""))
        return "".join(parts)

    def games_line(self):
        return f"{self.games} game entered." if self.games == 1 else f"{self.games} games entered."

    def standings_line(self):
        left, right = self.totals
        if left == right:
            return "Both teams are tied."
        return f"team is winning by {group(abs(left - right))}."

    def spoken_standings(self, left_name="Vara", right_name="Vorn"):
        """The standings line as assistive technology hears it: with the leader's name before it."""
        left, right = self.totals
        if left == right:
            return self.standings_line()
        return f"{left_name if left > right else right_name} {self.standings_line()}"
