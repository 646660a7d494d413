#include "scoresheet/logic/Tally.h"

#include "scoresheet/logic/NumberFormat.h"
#include "scoresheet/logic/NumberReading.h"

#include <algorithm>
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
    if (m_gamesEntered < std::numeric_limits<qint64>::max())
        ++m_gamesEntered;

    const GameLines lines{formatNumber(game.scoreLeft, m_locale), QString::number(game.bagsLeft),
                          formatNumber(game.scoreRight, m_locale), QString::number(game.bagsRight)};

    const auto addGame = [this](Side side, int score, int bags) {
        const int i = index(side);
        m_totalScore[i] += score;
        m_totalBags[i] += bags;
        // A game brings at most nine bags onto at most nine, so one deduction is always enough.
        if (m_totalBags[i] >= penaltyBags) {
            m_totalScore[i] -= penaltyPoints;
            m_totalBags[i] -= penaltyBags;
        }
    };
    addGame(Side::Left, game.scoreLeft, game.bagsLeft);
    addGame(Side::Right, game.scoreRight, game.bagsRight);
    return lines;
}

qint64 Tally::gamesEntered() const
{
    return m_gamesEntered;
}

QString Tally::gamesLine() const
{
    if (m_gamesEntered == 1)
        return Texts::tr("1 game entered.");
    // The count picks a translation's plural form; the sentence writes the whole 64-bit count.
    const int pluralOf = static_cast<int>(std::min<qint64>(m_gamesEntered, std::numeric_limits<int>::max()));
    return Texts::tr("%1 games entered.", nullptr, pluralOf).arg(m_gamesEntered);
}

QString Tally::totalScoreText(Side side) const
{
    if (m_gamesEntered == 0)
        return {};
    return formatNumber(totalScore(side), m_locale);
}

QString Tally::totalBagsText(Side side) const
{
    if (m_gamesEntered == 0)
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
    if (leader() == Leader::Tie)
        return Texts::tr("Both teams are tied.");
    const qint64 lead = totalScore(Side::Left) - totalScore(Side::Right);
    return Texts::tr("team is winning by %1.").arg(formatNumber(lead < 0 ? -lead : lead, m_locale));
}

QString Tally::reportScoreText(Side side) const
{
    // The report is an English sentence: its numbers are in ASCII digits, as its count and ordinal are. A locale
    // that writes digits of its own (Arabic-Indic, Persian, Devanagari ...) gives way to the plain form, -1,500, its
    // separators and minus sign with them; one that writes ASCII digits keeps its separators and minus sign.
    if (m_gamesEntered == 0)
        return {};
    const QLocale locale = m_locale.zeroDigit() == QLatin1String("0") ? m_locale : QLocale::c();
    QString text = formatNumber(totalScore(side), locale);
    // A narrow or a no-break space between the groups shows as a box or a gap of its own in many a chat window.
    if (groupsWithBlank(locale))
        text.replace(locale.groupSeparator(), QStringLiteral(" "));
    return text;
}

QString Tally::bagsText(Side side) const
{
    const int bags = totalBags(side);
    return bags == 1 ? Texts::tr("%n bag", nullptr, bags) : Texts::tr("%n bags", nullptr, bags);
}

QString Tally::report(const QString &leftName, const QString &rightName) const
{
    return Texts::tr("Score results after the %1 game are:  %2 team's score is %3 with %4.  %5 team's score is %6 "
                     "with %7.")
        .arg(ordinal(m_gamesEntered), oneLine(leftName), reportScoreText(Side::Left), bagsText(Side::Left),
             oneLine(rightName), reportScoreText(Side::Right), bagsText(Side::Right));
}

// A count ending in 1, 2 or 3 takes "st", "nd" or "rd" (21st, 102nd, 123rd), but not one ending in 11, 12 or 13
// (11th, 112th); every other count takes "th".
QString ordinal(qint64 games)
{
    const QString number = QString::number(games);
    const qint64 lastTwo = games % 100;
    if (lastTwo < 11 || lastTwo > 13) {
        switch (games % 10) {
        case 1:
            return Texts::tr("%1st").arg(number);
        case 2:
            return Texts::tr("%1nd").arg(number);
        case 3:
            return Texts::tr("%1rd").arg(number);
        default:
            break;
        }
    }
    return Texts::tr("%1th").arg(number);
}

} // namespace ScoreSheet
