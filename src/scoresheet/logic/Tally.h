#pragma once

#include "scoresheet/logic/EntryCheck.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace ScoreSheet {

enum class Side { Left, Right };
enum class Leader { Left, Right, Tie };

// Each list's new line for one posted game, without a line break.
struct GameLines {
    QString scoreLeft, bagsLeft, scoreRight, bagsRight;

    const QString &score(Side side) const { return side == Side::Left ? scoreLeft : scoreRight; }
    const QString &bags(Side side) const { return side == Side::Left ? bagsLeft : bagsRight; }
};

// The running tally of the games posted so far.
class Tally {
public:
    // The locale gives the group separator, the grouping and the minus sign of the sheet's scores; every number
    // of the sheet is in ASCII digits.
    explicit Tally(const QLocale &locale = QLocale());

    GameLines post(const GameScores &game); // counts, totals with the ten-bag penalty, returns the list lines
    qint64 gamesEntered() const;
    // The sheet's texts, every number in ASCII digits.
    QString gamesLine() const;               // "1 game entered.", "2 games entered."
    QString totalScoreText(Side side) const; // "" before the first posting, "0", "-150", "9,999"
    QString totalBagsText(Side side) const;  // "" before the first posting, "0".."9"
    qint64 totalScore(Side side) const;
    int totalBags(Side side) const;
    Leader leader() const;
    QString standingsLine() const; // "team is winning by 350." or "Both teams are tied."
    // "Score results after the 1st game are:  Vara team's score is 250 with 3 bags.  Vorn team's score is ...":
    // one line, every number in ASCII digits, the totals grouped with a plain space where the locale groups with
    // another blank.
    QString report(const QString &leftName, const QString &rightName) const;

private:
    static int index(Side side) { return side == Side::Left ? 0 : 1; }
    QString reportScoreText(Side side) const;
    QString bagsText(Side side) const; // "1 bag", "3 bags"

    QLocale m_locale;
    qint64 m_gamesEntered = 0;
    qint64 m_totalScore[2] = {0, 0};
    int m_totalBags[2] = {0, 0};
};

QString ordinal(qint64 games); // "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th" ... "21st", "22nd" ...

} // namespace ScoreSheet
