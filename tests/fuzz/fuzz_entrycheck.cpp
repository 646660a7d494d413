// The entry checks on arbitrary texts in the six fields, in English, German, French and Swedish: an accepted game
// holds only whole scores from -9999 to 9999, whatever was typed; and against the checks worked out here one by
// one, the first failing check in order is reported.
//
// Input: the six fields left name, right name, left score, left bags, right score, right bags, separated by
// "|"; missing fields are empty.

#include "FuzzInput.h"
#include "Oracle.h"

#include "scoresheet/logic/EntryCheck.h"
#include "scoresheet/logic/NumberReading.h"

#include <cmath>
#include <variant>

namespace {

// Works out its own verdict on an entry and holds the library's checkEntry to it. The fuzzer entry
// point splits the input into one EntryTexts and passes it to checkIn once per locale. There
// expectedResult runs the checks in order, with bagPick and scoreValue reading single fields, and
// fills an Expected for comparison. A mismatch ends the process through FuzzInput::fail, so code
// after a failed property never runs.
struct Expected {
    bool decided = true; // false: a score in a form on which the oracle makes no claim
    bool accepted = false;
    // Message and exclamation mean something only when decided is true and accepted is false.
    QString message;
    bool exclamation = false;
    int scoreLeft = 0, scoreRight = 0, bagsLeft = 0, bagsRight = 0;
};

// The sheet's bag lists hold "0" to "9" and nothing else; any other text counts as no pick.
std::optional<int> bagPick(const QString &text)
{
    // The size test comes first because at(0) needs a character; "10", " 3" and the empty text all
    // give no pick.
    if (text.size() != 1 || !Oracle::isAsciiDigit(text.at(0)))
        return std::nullopt;
    return text.at(0).unicode() - u'0';
}

// A score: its whole value, or the failure it gives for the team called `name`.
std::optional<int> scoreValue(const QString &text, const QString &name, const Oracle::Symbols &symbols,
                              Expected &expected)
{
    const Oracle::WholeScan scan = Oracle::readWhole(text, symbols);
    if (!scan.decided) {
        expected.decided = false;
        return std::nullopt;
    }
    // Text such as "abc" or a lone blank, a fraction such as 12.5 and an overflow such as "1e999"
    // all end here, before the range is looked at.
    if (!scan.accepted || std::floor(scan.value) != scan.value) {
        expected.message = QStringLiteral("Please enter a valid number in the Score");
        expected.exclamation = true;
        return std::nullopt;
    }
    // "1e4" is whole but reads as 10000, so it gets this message. The bound also keeps the cast to
    // int below well defined.
    if (scan.value < -9999 || scan.value > 9999) {
        expected.message = QStringLiteral("Please enter a valid number for ") + name + QStringLiteral(" team's score.");
        expected.exclamation = false;
        return std::nullopt;
    }
    return static_cast<int>(scan.value);
}

// All four fields are tested for presence before either score is read: with "abc" on the left and
// an empty right score, the missing right score is the failure reported.
Expected expectedResult(const ScoreSheet::EntryTexts &entry, const Oracle::Symbols &symbols)
{
    Expected expected;
    // Fills the shared result and returns a copy, so each presence check can report in a single
    // return.
    const auto missing = [&expected](const QString &name, const char *what) {
        expected.message = QStringLiteral("Please enter ") + name + QLatin1String(what);
        expected.exclamation = true;
        return expected;
    };
    if (entry.scoreLeft.isEmpty())
        return missing(entry.leftName, " team's score!");
    const std::optional<int> bagsLeft = bagPick(entry.bagsLeft);
    if (!bagsLeft)
        return missing(entry.leftName, " team's number of bags!");
    if (entry.scoreRight.isEmpty())
        return missing(entry.rightName, " team's score!");
    const std::optional<int> bagsRight = bagPick(entry.bagsRight);
    if (!bagsRight)
        return missing(entry.rightName, " team's number of bags!");
    // On failure scoreValue has already written the message, or cleared decided, in expected; the
    // right score is then left unread.
    const std::optional<int> left = scoreValue(entry.scoreLeft, entry.leftName, symbols, expected);
    if (!left)
        return expected;
    const std::optional<int> right = scoreValue(entry.scoreRight, entry.rightName, symbols, expected);
    if (!right)
        return expected;
    expected.accepted = true;
    expected.scoreLeft = *left;
    expected.scoreRight = *right;
    expected.bagsLeft = *bagsLeft;
    expected.bagsRight = *bagsRight;
    return expected;
}

// Reads through the library's own readWholeText rather than the oracle, so it can judge texts the
// oracle leaves undecided.
bool wholeInRange(const QString &text, const QLocale &locale)
{
    const std::optional<double> value = ScoreSheet::readWholeText(text, locale);
    return value && std::floor(*value) == *value && *value >= -9999 && *value <= 9999;
}

void checkIn(const QLocale &locale, const ScoreSheet::EntryTexts &entry, const QString &fieldsShown)
{
    const Oracle::Symbols symbols(locale);
    const QString where = locale.name() + QLatin1Char(' ') + fieldsShown;
    const ScoreSheet::CheckResult result = ScoreSheet::checkEntry(entry, locale);
    const Expected expected = expectedResult(entry, symbols);

    if (const auto *game = std::get_if<ScoreSheet::GameScores>(&result)) {
        for (const int score : {game->scoreLeft, game->scoreRight})
            if (score < -9999 || score > 9999)
                FuzzInput::fail("accepted a score outside -9999..9999", where);
        // Stands before the decided test on purpose: an accepted Swedish "1E3" is still held to
        // this rule.
        if (!wholeInRange(entry.scoreLeft, locale) || !wholeInRange(entry.scoreRight, locale))
            FuzzInput::fail("accepted a score that does not read as a whole number in range", where);
        if (!expected.decided)
            return;
        if (!expected.accepted)
            FuzzInput::fail("accepted an entry that fails a check",
                            where + QStringLiteral(" expected ") + expected.message);
        if (game->scoreLeft != expected.scoreLeft || game->scoreRight != expected.scoreRight ||
            game->bagsLeft != expected.bagsLeft || game->bagsRight != expected.bagsRight)
            FuzzInput::fail("accepted game holds other values", where);
        return;
    }

    if (!expected.decided)
        return;
    const auto &failure = std::get<ScoreSheet::CheckFailure>(result);
    if (expected.accepted)
        FuzzInput::fail("refused an entry that passes every check", where + QStringLiteral(" said ") + failure.message);
    // The texts carry the team name only in some messages: the invalid-number one is the same for
    // both sides, and equal names make the others alike too.
    if (failure.message != expected.message || failure.exclamation != expected.exclamation)
        FuzzInput::fail("reported another check than the first failing one",
                        where + QStringLiteral(" said ") + FuzzInput::describe(failure.message) +
                            QStringLiteral(" expected ") + FuzzInput::describe(expected.message));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList fields = FuzzInput::text(data, size).split(QLatin1Char('|'));
    // Input "A|B|12|3" leaves both right-hand fields empty; anything after a sixth field is
    // ignored.
    const auto field = [&fields](qsizetype i) { return i < fields.size() ? fields.at(i) : QString(); };
    const ScoreSheet::EntryTexts entry{field(0), field(1), field(2), field(3), field(4), field(5)};
    const QString where = QStringList{FuzzInput::describe(entry.leftName),   FuzzInput::describe(entry.rightName),
                                      FuzzInput::describe(entry.scoreLeft),  FuzzInput::describe(entry.bagsLeft),
                                      FuzzInput::describe(entry.scoreRight), FuzzInput::describe(entry.bagsRight)}
                              .join(QLatin1Char(' '));

    // Each input runs in all four locales, so no input byte is spent on choosing one.
    for (std::uint8_t pick = 0; pick < 4; ++pick)
        checkIn(FuzzInput::locale(pick), entry, where);
    return 0;
}
