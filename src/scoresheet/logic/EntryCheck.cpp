/*
 * Turns the typed texts of one game into checked numbers, or into the first message to show
 * instead. The checks run in two passes: both teams' scores and bags must be present before either
 * score is read as a number. The bag choices made here are also the list against which the entered
 * bags are looked up.
 */
#include "scoresheet/logic/EntryCheck.h"

#include "scoresheet/logic/NumberReading.h"

#include <cmath>

namespace ScoreSheet {

namespace {

constexpr double lowestScore = -9999;
constexpr double highestScore = 9999;

CheckFailure missingScore(const QString &name)
{
    return {Texts::tr("Please enter %1 team's score!").arg(name), true};
}

CheckFailure missingBags(const QString &name)
{
    return {Texts::tr("Please enter %1 team's number of bags!").arg(name), true};
}

CheckFailure notANumber()
{
    return {Texts::tr("Please enter a valid number in the Score"), true};
}

CheckFailure outOfRange(const QString &name)
{
    return {Texts::tr("Please enter a valid number for %1 team's score.").arg(name), false};
}

// The score as a whole number from -9999 to 9999, or the failure to report for it.
std::variant<int, CheckFailure> checkScore(const QString &text, const QString &name, const QLocale &locale)
{
    const std::optional<double> value = readWholeText(text, locale);
    // A fraction is refused but a whole value in another form passes: 12.5 fails, while 1e3
    // becomes 1000.
    if (!value || *value != std::floor(*value))
        return notANumber();
    // The range is checked before the cast, since converting a double that an int can't hold is
    // undefined.
    if (*value < lowestScore || *value > highestScore)
        return outOfRange(name);
    return static_cast<int>(*value);
}

} // namespace

CheckResult checkEntry(const EntryTexts &entry, const QLocale &locale)
{
    // A bag text counts only when it is one of the choices, and stands for its place among them; the bag lists
    // offer nothing else.
    const QStringList choices = bagChoices();
    const qsizetype bagsLeft = choices.indexOf(entry.bagsLeft);
    const qsizetype bagsRight = choices.indexOf(entry.bagsRight);
    // Only a truly empty score counts as missing; one of blanks alone gets past here and fails in
    // checkScore as not a number.
    if (entry.scoreLeft.isEmpty())
        return missingScore(entry.leftName);
    if (bagsLeft < 0)
        return missingBags(entry.leftName);
    if (entry.scoreRight.isEmpty())
        return missingScore(entry.rightName);
    if (bagsRight < 0)
        return missingBags(entry.rightName);

    const auto left = checkScore(entry.scoreLeft, entry.leftName, locale);
    if (const auto *failure = std::get_if<CheckFailure>(&left))
        return *failure;
    const auto right = checkScore(entry.scoreRight, entry.rightName, locale);
    if (const auto *failure = std::get_if<CheckFailure>(&right))
        return *failure;

    GameScores game;
    game.scoreLeft = std::get<int>(left);
    game.bagsLeft = static_cast<int>(bagsLeft);
    game.scoreRight = std::get<int>(right);
    game.bagsRight = static_cast<int>(bagsRight);
    return game;
}

QStringList bagChoices()
{
    QStringList choices;
    // Each choice must equal its place in the list, because checkEntry takes the index as the bag
    // count; the tally's single ten-bag deduction relies on nine being the highest.
    for (int bags = 0; bags <= 9; ++bags)
        choices << QString::number(bags);
    return choices;
}

QString errorTitle()
{
    return Texts::tr("Error");
}

QString confirmTitle()
{
    return Texts::tr("Check your Scores!");
}

QString confirmQuestion()
{
    return Texts::tr(
        "Please be sure these scores are correct.  There's no way to correct wrong scores or bags!  Do you "
        "need to change anything?");
}

} // namespace ScoreSheet
