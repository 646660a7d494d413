#pragma once

// The monkey's own picture of what the main window must show: the hand lists of the versions and the line each
// hand copies, the whole-text reading of a typed score, the grouped number texts and the score sheet's running
// tally with the ten-bag penalty. Written apart from the program's own code so that the two can disagree: the
// versions and their hands are those of hand-lines.txt (HandLines.h), never the program's catalogue.

#include "HandLines.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace Monkey {

// The hands listed for a version name, exactly as picked; none for a name that is no version.
inline QStringList handsOf(const QString &versionName)
{
    const std::optional<HandLines::Version> version = HandLines::find(versionName);
    return version ? version->rows : QStringList();
}

// The line a copy of the hand at row of the named version puts on the clipboard, if that is a hand.
inline std::optional<QString> handLine(const QString &versionName, int row)
{
    const std::optional<HandLines::Version> version = HandLines::find(versionName);
    if (!version || row < 0 || row >= version->count())
        return std::nullopt;
    return version->line(row);
}

// A whole number written with "," between groups of three digits; zero as "0".
inline QString grouped(qint64 value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// What a typed score reads as: not a number, a number with a fraction, or a whole number.
struct ScoreReading {
    enum Kind { NotANumber, Fraction, Whole } kind = NotANumber;
    double value = 0;
};

// The score text read as one number in the English form: white space around it, an optional sign, digits either
// plain or grouped by three with ",", an optional "." part and an optional exponent. Scanned by hand.
inline ScoreReading readScore(const QString &text)
{
    const QString t = text.trimmed(); // white space around it, as QChar::isSpace() has it
    qsizetype i = 0;
    auto digit = [&](qsizetype at) {
        return at < t.size() && t.at(at) >= QLatin1Char('0') && t.at(at) <= QLatin1Char('9');
    };
    QByteArray plain;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) {
        if (t.at(i) == QLatin1Char('-'))
            plain += '-';
        ++i;
    }
    // The integer part: digits, with "," taken only where a digit follows it; then checked as groups of three.
    QString integer;
    while (digit(i) || (i < t.size() && t.at(i) == QLatin1Char(',') && digit(i + 1)))
        integer += t.at(i++);
    const QStringList groups = integer.split(QLatin1Char(','));
    if (groups.size() > 1) {
        if (groups.first().isEmpty() || groups.first().size() > 3)
            return {};
        for (qsizetype g = 1; g < groups.size(); ++g) {
            if (groups.at(g).size() != 3)
                return {};
        }
    }
    plain += groups.join(QString()).toLatin1();
    const bool integerDigits = !plain.isEmpty() && plain != "-";
    bool fractionDigits = false;
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        plain += '.';
        ++i;
        while (digit(i)) {
            plain += char(t.at(i).unicode());
            ++i;
            fractionDigits = true;
        }
    }
    if (!integerDigits && !fractionDigits)
        return {};
    if (i < t.size() && (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E'))) {
        plain += 'e';
        ++i;
        if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
            plain += char(t.at(i++).unicode());
        if (!digit(i))
            return {};
        while (digit(i))
            plain += char(t.at(i++).unicode());
    }
    if (i != t.size())
        return {};
    const double value = std::strtod(plain.constData(), nullptr);
    if (!std::isfinite(value))
        return {};
    return {value == std::floor(value) ? ScoreReading::Whole : ScoreReading::Fraction, value};
}

// A name as the chat line shows it: every line break (CR LF as one, CR, LF, VT, FF, NEL, the Unicode line and
// paragraph separators) stands as one blank. A scan unit by unit, so that any QString comes out right, NUL and
// halves of surrogate pairs included; a regular expression matches nothing in a text that is not valid UTF-16.
inline QString oneLine(const QString &name)
{
    QString line;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name.at(i).unicode();
        const bool crlf = unit == u'\r' && i + 1 < name.size() && name.at(i + 1) == QLatin1Char('\n');
        const bool lineBreak = unit == u'\r' || unit == u'\n' || unit == u'\v' || unit == u'\f' || unit == 0x85 ||
                               unit == 0x2028 || unit == 0x2029;
        if (crlf)
            ++i;
        line += lineBreak ? QChar(u' ') : name.at(i);
    }
    return line;
}

struct Game {
    int scoreLeft = 0, bagsLeft = 0, scoreRight = 0, bagsRight = 0;
};

// The posted games and what they add up to.
class Tally {
public:
    void post(const Game &game)
    {
        m_games.append(game);
        add(m_totalLeft, m_bagsLeft, game.scoreLeft, game.bagsLeft);
        add(m_totalRight, m_bagsRight, game.scoreRight, game.bagsRight);
    }

    qsizetype games() const { return m_games.size(); }
    const Game &game(qsizetype i) const { return m_games.at(i); }
    qint64 totalLeft() const { return m_totalLeft; }
    qint64 totalRight() const { return m_totalRight; }
    int bagsLeft() const { return m_bagsLeft; }
    int bagsRight() const { return m_bagsRight; }

    QString gamesLine() const
    {
        return QString::number(games()) +
               (games() == 1 ? QStringLiteral(" game entered.") : QStringLiteral(" games entered."));
    }

    QString standingsLine() const
    {
        if (m_totalLeft == m_totalRight)
            return QStringLiteral("Both teams are tied.");
        return QStringLiteral("team is winning by ") + grouped(std::abs(m_totalLeft - m_totalRight)) + QLatin1Char('.');
    }

    QString report(const QString &leftName, const QString &rightName) const
    {
        const qsizetype n = games();
        // English ordinals: 1st, 2nd, 3rd, 11th, 12th, 13th, 21st, 22nd, 23rd, 111th, 121st ...
        const char *const endings[] = {"th", "st", "nd", "rd"};
        const qsizetype last = n % 10;
        const char *ordinal = (n % 100 >= 11 && n % 100 <= 13) || last > 3 ? "th" : endings[last];
        auto team = [](const QString &name, qint64 total, int bags) {
            return oneLine(name) + QStringLiteral(" team's score is ") + grouped(total) + QStringLiteral(" with ") +
                   QString::number(bags) + (bags == 1 ? QStringLiteral(" bag") : QStringLiteral(" bags"));
        };
        return QStringLiteral("Score results after the ") + QString::number(n) + QLatin1String(ordinal) +
               QStringLiteral(" game are:  ") + team(leftName, m_totalLeft, m_bagsLeft) + QStringLiteral(".  ") +
               team(rightName, m_totalRight, m_bagsRight) + QLatin1Char('.');
    }

private:
    static void add(qint64 &total, int &bags, int score, int gameBags)
    {
        total += score;
        bags += gameBags;
        if (bags >= 10) {
            total -= 100;
            bags -= 10;
        }
    }

    QList<Game> m_games;
    qint64 m_totalLeft = 0, m_totalRight = 0;
    int m_bagsLeft = 0, m_bagsRight = 0;
};

} // namespace Monkey
