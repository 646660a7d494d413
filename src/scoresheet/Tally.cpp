/*
 * Keeps a running count of games and, for both sides, a score and a bag total, and turns them into
 * display texts and a one-line report. post() is the one method here that changes this state; the
 * rest are const and compute from it on each call, so texts fetched before a post() are stale
 * after it. Score texts go through formatNumber with the stored locale, and since that gives an
 * empty text for zero, the code here deals with zero first. report() builds on the same total
 * texts as the display.
 */
#include "scoresheet/Tally.h"

#include "scoresheet/NumberPattern.h"
#include "scoresheet/NumberReading.h"

#include <limits>

namespace ScoreSheet {

namespace {

constexpr int penaltyBags = 10;
constexpr qint64 penaltyPoints = 100;

// The report is one line for the game room's chat: a team name pasted with a line break in it keeps its words,
// each break (CR LF, CR, LF, or a Unicode line or paragraph separator) turned into one blank.
QString oneLine(const QString &name)
{
    QString line;
    line.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        switch (c.unicode()) {
        case u'\r':
            // Skipping the LF here makes CR LF a single blank: "A\r\nB" becomes "A B", while LF
            // followed by CR gives two.
            if (i + 1 < name.size() && name.at(i + 1) == u'\n')
                ++i;
            Q_FALLTHROUGH();
        case u'\n':
        case u'\v':
        case u'\f':
        case 0x0085:
        case 0x2028:
        case 0x2029:
            line += QLatin1Char(' ');
            break;
        default:
            line += c;
        }
    }
    return line;
}

} // namespace

Tally::Tally(const QLocale &locale)
    : m_locale(locale)
{}

GameLines Tally::post(const GameScores &game)
{
    // The count stops at the largest qint64, since going past it would be signed overflow.
    if (m_intGamesEntered < std::numeric_limits<qint64>::max())
        ++m_intGamesEntered;

    const auto scoreLine = [this](int score) {
        return score == 0 ? QStringLiteral("0") : formatNumber(score, Pattern::Thousands, m_locale);
    };
    // These lines show the game as entered; a bag deduction below changes only the totals.
    const GameLines lines{scoreLine(game.scoreLeft), QString::number(game.bagsLeft), scoreLine(game.scoreRight),
                          QString::number(game.bagsRight)};

    const auto addGame = [this](Side side, int score, int bags) {
        const int i = index(side);
        m_totalScore[i] += score;
        m_totalBags[i] += bags;
        // A game brings at most nine bags onto at most nine, so one deduction is always enough.
        if (m_totalBags[i] >= penaltyBags) {
            // With 7 bags held and 6 more, 13 becomes 3 and the score total drops by 100.
            m_totalScore[i] -= penaltyPoints;
            m_totalBags[i] -= penaltyBags;
        }
    };
    addGame(Side::Left, game.scoreLeft, game.bagsLeft);
    addGame(Side::Right, game.scoreRight, game.bagsRight);
    return lines;
}

qint64 Tally::intGamesEntered() const
{
    return m_intGamesEntered;
}

QString Tally::gamesLine() const
{
    return QString::number(m_intGamesEntered) +
           (m_intGamesEntered == 1 ? Texts::tr(" game entered.") : Texts::tr(" games entered."));
}

QString Tally::totalScoreText(Side side) const
{
    // The text stays blank until a game is posted, so a shown "0" is a real total.
    if (m_intGamesEntered == 0)
        return {};
    const qint64 total = totalScore(side);
    return total == 0 ? QStringLiteral("0") : formatNumber(total, Pattern::Millions, m_locale);
}

QString Tally::totalBagsText(Side side) const
{
    if (m_intGamesEntered == 0)
        return {};
    return QString::number(totalBags(side));
}

qint64 Tally::totalScore(Side side) const
{
    return m_totalScore[index(side)];
}

int Tally::totalBags(Side side) const
{
    return m_totalBags[index(side)];
}

Leader Tally::leader() const
{
    const qint64 left = totalScore(Side::Left);
    const qint64 right = totalScore(Side::Right);
    if (left > right)
        return Leader::Left;
    if (left < right)
        return Leader::Right;
    return Leader::Tie;
}

QString Tally::standingsLine() const
{
    // Ties leave first, as a lead of zero would format to an empty text. Otherwise 250 against
    // 1480 gives a lead of -1230, shown as 1230 with the locale's grouping.
    if (leader() == Leader::Tie)
        return Texts::tr("Both teams are tied.");
    const qint64 lead = totalScore(Side::Left) - totalScore(Side::Right);
    return Texts::tr("team is winning by ") + formatNumber(lead < 0 ? -lead : lead, Pattern::Millions, m_locale) +
           QLatin1Char('.');
}

QString Tally::bagWord(Side side) const
{
    return m_intGamesEntered > 0 && totalBags(side) == 1 ? Texts::tr("bag") : Texts::tr("bags");
}

QString Tally::reportScoreText(Side side) const
{
    // A narrow or a no-break space between the groups shows as a box or a gap of its own in many a chat window.
    QString text = totalScoreText(side);
    // Only a blank separator is swapped for a plain space; a comma or point stays.
    if (groupsWithBlank(m_locale))
        text.replace(m_locale.groupSeparator(), QStringLiteral(" "));
    return text;
}

QString Tally::report(const QString &leftName, const QString &rightName) const
{
    // One piece reads like "Vara team's score is 120 with 1 bag"; the caller adds the punctuation.
    const auto teamPiece = [this](const QString &name, Side side) {
        return oneLine(name) + Texts::tr(" team's score is ") + reportScoreText(side) + Texts::tr(" with ") +
               totalBagsText(side) + QLatin1Char(' ') + bagWord(side);
    };
    return Texts::tr("Score results after the ") + QString::number(m_intGamesEntered) +
           ordinalPiece(m_intGamesEntered) + teamPiece(leftName, Side::Left) + Texts::tr(".  ") +
           teamPiece(rightName, Side::Right) + QLatin1Char('.');
}

QString ordinalPiece(qint64 games)
{
    switch (games) {
    case 1:
        return Texts::tr("st game are:  ");
    case 2:
        return Texts::tr("nd game are:  ");
    case 3:
        return Texts::tr("rd game are:  ");
    default:
        return Texts::tr("th game are:  ");
    }
}

} // namespace ScoreSheet
