#pragma once

// The monkey's own picture of what the main window must show: the hand lists of the five versions, the whole-text
// reading of a typed score, the grouped number texts and the score sheet's running tally with the ten-bag penalty.
// Written apart from the program's own code so that the two can disagree.

#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace Monkey {

struct Version {
    QString name;
    QStringList hands;
};

inline const QList<Version> &versions()
{
    static const QList<Version> all = [] {
        auto list = [](std::initializer_list<const char *> texts) {
            QStringList hands;
            for (const char *text : texts)
                hands << QString::fromUtf8(text);
            return hands;
        };
        return QList<Version>{
            {QStringLiteral("12 Hand"),
             list({"1. Regular", "2. Mirrors", "3. Suicide", "4. Faces", "5. Pressure", "6. Plague", "7. Insane",
                   "8. Homicide", "9. Reverse Mirrors", "10. Bag 'em Pard", "11. Kiss of Death", "12. Copy Cat"})},
            {QStringLiteral("15 Hand"),
             list({"1. Regular", "2. Mirrors", "3. Suicide", "4. Pressure", "5. Plague", "6. Copy Cat", "7. Insane",
                   "8. Bag 'em Pard", "9. Nil", "10. Faces", "11. Double Nil", "12. Homicide", "13. Kiss of Death",
                   "14. Reverse Mirrors", "15. Progressive"})},
            {QStringLiteral("22 Hand"), list({"1. Regular",           "2. Mirrors",        "3. Suicide",
                                              "4. Pressure",          "5. Double Nil",     "6. Homicide",
                                              "7. Bag 'em Pard",      "8. Insane",         "9. Nil for All",
                                              "10. Double Nil",       "11. Kiss of Death", "12. Faces",
                                              "13. Reverse Mirrors",  "14. Plague",        "15. Crazy",
                                              "16. Back Seat",        "17. All in a Row",  "18. Copy Cat",
                                              "19. Nil / Double Nil", "20. Niner",         "21. Ladders",
                                              "22. 2 of Duruvi"})},
            {QStringLiteral("45 Hand"), list({"1. Regular",
                                              "2. Mirrors",
                                              "3. Suicide",
                                              "4. Pressure",
                                              "5. Double Nil",
                                              "6. Homicide",
                                              "7. Bag 'em Pard",
                                              "8. Insane",
                                              "9. Nil for All",
                                              "10. Double Nil",
                                              "11. Kiss of Death",
                                              "12. Faces",
                                              "13. Reverse Mirrors",
                                              "14. 2 of Duruvi",
                                              "15. Accident / Crazy",
                                              "16. Backseat / Reflections",
                                              "17. All in a Row",
                                              "18. Copy Cat",
                                              "19. Nil / Double Nil",
                                              "20. Niner",
                                              "21. Hang 'em",
                                              "22. Club Mirrors",
                                              "23. Jacked",
                                              "24. Crazy 8",
                                              "25. Low Ball",
                                              "26. Aces Up",
                                              "27. Acey Ducey",
                                              "28. Screamers",
                                              "29. Progression",
                                              "30. Murder",
                                              "31. Chance",
                                              "32. Hang 'em High",
                                              "33. Headache",
                                              "34. Shovels",
                                              "35. 49er",
                                              "36. Psycho",
                                              "37. Spastic",
                                              "38. Fire",
                                              "39. Chaos",
                                              "40. Burned",
                                              "41. Dirty Duruvi",
                                              "42. Laugher",
                                              "43. Vice",
                                              "44. Sirens",
                                              "45. Winner takes it ALL"})},
            {QStringLiteral("Tournament (10 Hand)"),
             list({"1. Regular", "2. Mirrors", "3. Suicide", "4. Bag 'em Pard", "5. Diamond Mirrors",
                   "6. Kiss of Death", "7. Headache", "8. Insane", "9. Nil", "10. Chaos"})},
        };
    }();
    return all;
}

// The hands listed for a version name, exactly as picked; none for a name that is no version.
inline QStringList handsOf(const QString &versionName)
{
    for (const Version &version : versions()) {
        if (version.name == versionName)
            return version.hands;
    }
    return {};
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
