/*
 * Checks Tally, which takes one game at a time through post() and answers with the lines for that
 * game, while it keeps running scores, bags and a count. The texts for totals, games, standings
 * and the report are asked for afterwards and reflect what has been posted so far. The tests pin
 * the bag rule: when a side's bags reach 10, its score loses 100 and its bags drop by 10. They
 * also cover wording, number forms by locale, and translation. A Tally gets its locale at
 * construction; translated sentences come from the translator installed when the text is
 * requested.
 */
#include "DigitStyles.h"

#include "scoresheet/logic/Tally.h"

#include <QTest>
#include <QTranslator>

using namespace ScoreSheet;

namespace {
const QString minusSign(QChar(0x2212)); // the minus sign of Swedish, Finnish, Norwegian ...
const QLocale english(QLocale::English, QLocale::UnitedStates);

// The arguments run score, bags for the left side, then score, bags for the right. They are four
// plain ints, so a swapped pair compiles without complaint.
GameScores game(int scoreLeft, int bagsLeft, int scoreRight, int bagsRight)
{
    GameScores scores;
    scores.scoreLeft = scoreLeft;
    scores.bagsLeft = bagsLeft;
    scores.scoreRight = scoreRight;
    scores.bagsRight = bagsRight;
    return scores;
}
} // namespace

// Lets GameScores travel in a QTest column, which stores its values as meta types. The macro has
// to stand at global scope with the qualified name, outside the namespaces.
Q_DECLARE_METATYPE(ScoreSheet::GameScores)

class TestTally : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(english); }

    // Before a game is posted the totals are empty, not "0". The "zero scores" row of
    // secondGame_data() holds the other half of the rule: once games are entered, a total of
    // nothing is written as "0".
    void beforeFirstPosting()
    {
        const Tally tally(english);
        QCOMPARE(tally.gamesEntered(), qint64(0));
        for (const Side side : {Side::Left, Side::Right}) {
            QCOMPARE(tally.totalScoreText(side), QString());
            QCOMPARE(tally.totalBagsText(side), QString());
        }
    }

    void firstGame()
    {
        Tally tally(english);
        // post() returns the texts of the posted game itself. They equal the totals here only
        // because it is the first game; secondGame() tells the two apart.
        const GameLines lines = tally.post(game(250, 3, -100, 1));
        QCOMPARE(lines.scoreLeft, QStringLiteral("250"));
        QCOMPARE(lines.bagsLeft, QStringLiteral("3"));
        QCOMPARE(lines.scoreRight, QStringLiteral("-100"));
        QCOMPARE(lines.bagsRight, QStringLiteral("1"));
        QCOMPARE(tally.totalScoreText(Side::Left), QStringLiteral("250"));
        QCOMPARE(tally.totalBagsText(Side::Left), QStringLiteral("3"));
        QCOMPARE(tally.totalScoreText(Side::Right), QStringLiteral("-100"));
        QCOMPARE(tally.totalBagsText(Side::Right), QStringLiteral("1"));
        QCOMPARE(tally.leader(), Leader::Left);
        // The lead is the distance between the totals: 250 - (-100) = 350. The line does not say
        // which team leads; leader() does.
        QCOMPARE(tally.standingsLine(), QStringLiteral("team is winning by 350."));
        QCOMPARE(tally.gamesLine(), QStringLiteral("1 game entered."));
        // The report puts two blanks after "are:" and between the two team sentences, and it picks
        // "bag" or "bags" for each side separately.
        QCOMPARE(tally.report(QStringLiteral("Vara"), QStringLiteral("Vorn")),
                 QStringLiteral("Score results after the 1st game are:  Vara team's score is 250 with 3 bags.  Vorn "
                                "team's score is -100 with 1 bag."));
    }

    // One game on top of a starting game: the totals, bags, lines and standings that follow.
    void secondGame_data()
    {
        // lineLeft and lineRight belong to the second game alone, while the remaining columns
        // describe the state after both games. Values must be streamed in the order in which the
        // columns are added.
        QTest::addColumn<GameScores>("first");
        QTest::addColumn<GameScores>("second");
        QTest::addColumn<QString>("lineLeft");
        QTest::addColumn<QString>("lineRight");
        QTest::addColumn<QString>("totalLeft");
        QTest::addColumn<QString>("bagsLeft");
        QTest::addColumn<QString>("totalRight");
        QTest::addColumn<QString>("bagsRight");
        QTest::addColumn<Leader>("leader");
        QTest::addColumn<QString>("standings");

        QTest::newRow("zero scores") << game(0, 0, 0, 0) << game(0, 0, 0, 0) << QStringLiteral("0")
                                     << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0")
                                     << QStringLiteral("0") << QStringLiteral("0") << Leader::Tie
                                     << QStringLiteral("Both teams are tied.");
        // Left reaches 7 + 3 = 10 bags, so 300 + 50 - 100 = 250 and no bags remain. Right stops at
        // 7 + 2 = 9, keeps its bags and also has 200 + 50 = 250, hence the tie.
        QTest::newRow("penalty at exactly 10")
            << game(300, 7, 200, 7) << game(50, 3, 50, 2) << QStringLiteral("50") << QStringLiteral("50")
            << QStringLiteral("250") << QStringLiteral("0") << QStringLiteral("250") << QStringLiteral("9")
            << Leader::Tie << QStringLiteral("Both teams are tied.");
        // 9 + 9 = 18 bags cost one penalty and leave 8, so the surplus is carried on and not
        // cleared: 500 + 100 - 100 = 500. Right has 9 bags and no penalty, which gives a lead of
        // 500 - 100 = 400.
        QTest::newRow("penalty at 9 + 9")
            << game(500, 9, 100, 9) << game(100, 9, 0, 0) << QStringLiteral("100") << QStringLiteral("0")
            << QStringLiteral("500") << QStringLiteral("8") << QStringLiteral("100") << QStringLiteral("9")
            << Leader::Left << QStringLiteral("team is winning by 400.");
        // The penalty takes 100 + 0 down to 0, and right gets there by 40 - 40. A total of exactly
        // 0 must read "0", without a minus sign, and two zeros are a tie.
        QTest::newRow("penalty to exactly 0")
            << game(100, 5, 40, 0) << game(0, 5, -40, 0) << QStringLiteral("0") << QStringLiteral("-40")
            << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << Leader::Tie
            << QStringLiteral("Both teams are tied.");
        QTest::newRow("-150 vs 300") << game(-100, 0, 200, 0) << game(-50, 0, 100, 0) << QStringLiteral("-50")
                                     << QStringLiteral("100") << QStringLiteral("-150") << QStringLiteral("0")
                                     << QStringLiteral("300") << QStringLiteral("0") << Leader::Right
                                     << QStringLiteral("team is winning by 450.");
        // Left falls from 250 to 150 while right climbs from -100 to 150, so the leader has to be
        // worked out from the new totals and not kept from the first game.
        QTest::newRow("tie after a lead")
            << game(250, 3, -100, 1) << game(-100, 0, 250, 2) << QStringLiteral("-100") << QStringLiteral("250")
            << QStringLiteral("150") << QStringLiteral("3") << QStringLiteral("150") << QStringLiteral("3")
            << Leader::Tie << QStringLiteral("Both teams are tied.");
        QTest::newRow("groups of 9,999") << game(5000, 1, 0, 0) << game(4999, 1, 0, 0) << QStringLiteral("4,999")
                                         << QStringLiteral("0") << QStringLiteral("9,999") << QStringLiteral("2")
                                         << QStringLiteral("0") << QStringLiteral("0") << Leader::Left
                                         << QStringLiteral("team is winning by 9,999.");
        // The lead can be larger than either total: 19,998 - (-19,998) = 39,996.
        QTest::newRow("negative groups") << game(-9999, 0, 9999, 0) << game(-9999, 0, 9999, 0)
                                         << QStringLiteral("-9,999") << QStringLiteral("9,999")
                                         << QStringLiteral("-19,998") << QStringLiteral("0") << QStringLiteral("19,998")
                                         << QStringLiteral("0") << Leader::Right
                                         << QStringLiteral("team is winning by 39,996.");
    }

    void secondGame()
    {
        QFETCH(GameScores, first);
        QFETCH(GameScores, second);
        QFETCH(QString, lineLeft);
        QFETCH(QString, lineRight);
        QFETCH(QString, totalLeft);
        QFETCH(QString, bagsLeft);
        QFETCH(QString, totalRight);
        QFETCH(QString, bagsRight);
        QFETCH(Leader, leader);
        QFETCH(QString, standings);

        Tally tally(english);
        tally.post(first);
        const GameLines lines = tally.post(second);
        QCOMPARE(lines.scoreLeft, lineLeft);
        QCOMPARE(lines.scoreRight, lineRight);
        // A line shows the bags as posted, before any penalty. In the "penalty at 9 + 9" row the
        // line says 9 while the total says 8.
        QCOMPARE(lines.bagsLeft, QString::number(second.bagsLeft));
        QCOMPARE(lines.bagsRight, QString::number(second.bagsRight));
        QCOMPARE(tally.totalScoreText(Side::Left), totalLeft);
        QCOMPARE(tally.totalBagsText(Side::Left), bagsLeft);
        QCOMPARE(tally.totalScoreText(Side::Right), totalRight);
        QCOMPARE(tally.totalBagsText(Side::Right), bagsRight);
        QCOMPARE(tally.leader(), leader);
        QCOMPARE(tally.standingsLine(), standings);
        QCOMPARE(tally.gamesLine(), QStringLiteral("2 games entered."));
    }

    // Five games worked out by hand, penalties on both sides and the lead changing hands.
    void sequence()
    {
        // The numbers beside the game are the totals expected after it, not what the game adds.
        struct Step {
            GameScores game;
            qint64 left, right;
            int bagsLeft, bagsRight;
            Leader leader;
        };
        // Third game: 180 + 90 - 100 = 170 and 190 + 40 - 100 = 130. Fourth: 170 - 200 = -30 and
        // 130 - 240 = -110. Fifth: -30 - 10 = -40 and -110 + 170 - 100 = -40. A changed entry
        // shifts the totals of the steps after it.
        const Step steps[] = {
            {game(120, 4, 80, 6), 120, 80, 4, 6, Leader::Left},
            {game(60, 5, 110, 3), 180, 190, 9, 9, Leader::Right},    // no penalty at 9
            {game(90, 2, 40, 1), 170, 130, 1, 0, Leader::Left},      // 11 and 10 bags: both lose 100
            {game(-200, 0, -240, 9), -30, -110, 1, 9, Leader::Left}, // 9 bags: still none
            {game(-10, 8, 170, 9), -40, -40, 9, 8, Leader::Tie},     // 1 + 8 stays, 9 + 9 loses 100
        };
        Tally tally(english);
        qint64 count = 0;
        // The state is compared after each game, so a mistake shows at the step that makes it and
        // cannot be cancelled out by a later one.
        for (const Step &step : steps) {
            tally.post(step.game);
            ++count;
            QCOMPARE(tally.gamesEntered(), count);
            QCOMPARE(tally.totalScore(Side::Left), step.left);
            QCOMPARE(tally.totalScore(Side::Right), step.right);
            QCOMPARE(tally.totalBags(Side::Left), step.bagsLeft);
            QCOMPARE(tally.totalBags(Side::Right), step.bagsRight);
            QCOMPARE(tally.leader(), step.leader);
        }
        QCOMPARE(tally.report(QStringLiteral("Vara"), QStringLiteral("Vorn")),
                 QStringLiteral("Score results after the 5th game are:  Vara team's score is -40 with 9 bags.  Vorn "
                                "team's score is -40 with 8 bags."));
    }

    // The counts lie on both sides of the teens: 11, 12 and 13 take "th" although they end in 1, 2
    // and 3, then 21, 22 and 23 go back to "st", "nd" and "rd". The same turn is tried again above
    // 100.
    void gamesLineAndOrdinal_data()
    {
        QTest::addColumn<int>("games");
        QTest::addColumn<QString>("gamesLine");
        QTest::addColumn<QString>("reportStart");

        QTest::newRow("1") << 1 << QStringLiteral("1 game entered.") << QStringLiteral("Score results after the 1st");
        QTest::newRow("2") << 2 << QStringLiteral("2 games entered.") << QStringLiteral("Score results after the 2nd");
        QTest::newRow("3") << 3 << QStringLiteral("3 games entered.") << QStringLiteral("Score results after the 3rd");
        QTest::newRow("4") << 4 << QStringLiteral("4 games entered.") << QStringLiteral("Score results after the 4th");
        QTest::newRow("10") << 10 << QStringLiteral("10 games entered.")
                            << QStringLiteral("Score results after the 10th");
        QTest::newRow("11") << 11 << QStringLiteral("11 games entered.")
                            << QStringLiteral("Score results after the 11th");
        QTest::newRow("12") << 12 << QStringLiteral("12 games entered.")
                            << QStringLiteral("Score results after the 12th");
        QTest::newRow("13") << 13 << QStringLiteral("13 games entered.")
                            << QStringLiteral("Score results after the 13th");
        QTest::newRow("21") << 21 << QStringLiteral("21 games entered.")
                            << QStringLiteral("Score results after the 21st");
        QTest::newRow("22") << 22 << QStringLiteral("22 games entered.")
                            << QStringLiteral("Score results after the 22nd");
        QTest::newRow("23") << 23 << QStringLiteral("23 games entered.")
                            << QStringLiteral("Score results after the 23rd");
        QTest::newRow("101") << 101 << QStringLiteral("101 games entered.")
                             << QStringLiteral("Score results after the 101st");
        QTest::newRow("111") << 111 << QStringLiteral("111 games entered.")
                             << QStringLiteral("Score results after the 111th");
        QTest::newRow("112") << 112 << QStringLiteral("112 games entered.")
                             << QStringLiteral("Score results after the 112th");
        QTest::newRow("113") << 113 << QStringLiteral("113 games entered.")
                             << QStringLiteral("Score results after the 113th");
        QTest::newRow("121") << 121 << QStringLiteral("121 games entered.")
                             << QStringLiteral("Score results after the 121st");
    }

    void gamesLineAndOrdinal()
    {
        QFETCH(int, games);
        QFETCH(QString, gamesLine);
        QFETCH(QString, reportStart);

        Tally tally(english);
        // The count can only be reached by posting, so the game is entered that many times. It has
        // no bags, which keeps penalties out of the way.
        for (int i = 0; i < games; ++i)
            tally.post(game(10, 0, 20, 0));
        QCOMPARE(tally.gamesEntered(), qint64(games));
        QCOMPARE(tally.gamesLine(), gamesLine);
        // Only the start of the report is compared, as the totals after it depend on the number of
        // games. The second argument prints the whole report when the check fails.
        QVERIFY2(tally.report(QStringLiteral("Vara"), QStringLiteral("Vorn"))
                     .startsWith(reportStart + QStringLiteral(" game are:  Vara team's")),
                 qPrintable(tally.report(QStringLiteral("Vara"), QStringLiteral("Vorn"))));
    }

    // English ordinals: the last digit picks st, nd or rd, but not in the teens of a hundred.
    void ordinals_data()
    {
        QTest::addColumn<qint64>("games");
        QTest::addColumn<QString>("shown");
        // Calls ordinal() directly for counts that would take too long to post. The digits carry
        // no group separator, as in "1002nd", and the largest qint64 ends in 07 and so takes "th".
        const std::pair<qint64, const char *> rows[] = {
            {1, "1st"},         {2, "2nd"},
            {3, "3rd"},         {4, "4th"},
            {11, "11th"},       {12, "12th"},
            {13, "13th"},       {21, "21st"},
            {22, "22nd"},       {23, "23rd"},
            {101, "101st"},     {111, "111th"},
            {112, "112th"},     {113, "113th"},
            {121, "121st"},     {0, "0th"},
            {10, "10th"},       {100, "100th"},
            {1002, "1002nd"},   {1011, "1011th"},
            {32768, "32768th"}, {std::numeric_limits<qint64>::max(), "9223372036854775807th"}};
        // The expected text also names the row. It goes through "%s" because the first argument of
        // addRow() is a format string.
        for (const auto &[games, shown] : rows)
            QTest::addRow("%s", shown) << games << QString::fromLatin1(shown);
    }

    void ordinals()
    {
        QFETCH(qint64, games);
        QFETCH(QString, shown);
        QCOMPARE(ordinal(games), shown);
    }

    void bagWords_data()
    {
        QTest::addColumn<int>("bags");
        QTest::addColumn<QString>("word");
        QTest::newRow("0") << 0 << QStringLiteral("bags");
        QTest::newRow("1") << 1 << QStringLiteral("bag");
        QTest::newRow("2") << 2 << QStringLiteral("bags");
        QTest::newRow("9") << 9 << QStringLiteral("bags");
    }

    // Both sides get the same number of bags, so one pair of values fills both sentences. The
    // table stops at 9 because a tenth bag would bring the penalty and change the score of 0 in
    // the expected text.
    void bagWords()
    {
        QFETCH(int, bags);
        QFETCH(QString, word);

        Tally tally(english);
        tally.post(game(0, bags, 0, bags));
        QCOMPARE(
            tally.report(QStringLiteral("Vara"), QStringLiteral("Vorn")),
            QStringLiteral("Score results after the 1st game are:  Vara team's score is 0 with %1 %2.  Vorn team's "
                           "score is 0 with %1 %2.")
                .arg(QString::number(bags), word));
    }

    // A penalty leaving one bag turns the word back to "bag".
    void bagWordAfterPenalty()
    {
        Tally tally(english);
        tally.post(game(0, 9, 0, 0));
        QCOMPARE(tally.report(QStringLiteral("Vara"), QStringLiteral("Vorn")),
                 QStringLiteral("Score results after the 1st game are:  Vara team's score is 0 with 9 bags.  Vorn "
                                "team's score is 0 with 0 bags."));
        // Left reaches 9 + 2 = 11 bags: the penalty leaves 1 bag and a score of 0 - 100 = -100.
        // The word must follow the bags that remain, not the 2 just posted or the 11 before the
        // penalty.
        tally.post(game(0, 2, 0, 1));
        QCOMPARE(tally.totalBagsText(Side::Left), QStringLiteral("1"));
        QCOMPARE(tally.totalScoreText(Side::Left), QStringLiteral("-100"));
        QCOMPARE(tally.report(QStringLiteral("Vara"), QStringLiteral("Vorn")),
                 QStringLiteral("Score results after the 2nd game are:  Vara team's score is -100 with 1 bag.  Vorn "
                                "team's score is 0 with 1 bag."));
    }

    void reportNamesAndGroups()
    {
        // An empty name leaves its place empty, which is why three blanks follow "are:". Markup in
        // a name comes out unchanged, since the report is plain text and escapes nothing.
        Tally tally(english);
        tally.post(game(9999, 1, 0, 2));
        QCOMPARE(
            tally.report(QString(), QStringLiteral("%1 & <b>Co</b>")),
            QStringLiteral("Score results after the 1st game are:   team's score is 9,999 with 1 bag.  %1 & <b>Co</b> "
                           "team's score is 0 with 2 bags."));
        // Place markers in names are the names' own text, whichever place the name takes in the sentence.
        QCOMPARE(
            tally.report(QStringLiteral("%7%2"), QStringLiteral("%L1 %%3")),
            QStringLiteral("Score results after the 1st game are:  %7%2 team's score is 9,999 with 1 bag.  %L1 %%3 "
                           "team's score is 0 with 2 bags."));
    }

    // A name pasted with line breaks still gives a one-line report: each break becomes one blank.
    void reportStaysOneLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("LF") << QStringLiteral("Ace\nHigh") << QStringLiteral("Ace High");
        // CR LF counts as one break and gives one blank; replacing the two characters separately
        // would give two.
        QTest::newRow("CR LF") << QStringLiteral("Ace\r\nHigh") << QStringLiteral("Ace High");
        QTest::newRow("CR") << QStringLiteral("Ace\rHigh") << QStringLiteral("Ace High");
        // Two breaks give two blanks, also at the start of the name: blanks are neither merged nor
        // trimmed. The row with the paragraph separator shows the same at the end.
        QTest::newRow("two breaks") << QStringLiteral("\n\nAce") << QStringLiteral("  Ace");
        QTest::newRow("line separator") << QStringLiteral("Ace\u2028High") << QStringLiteral("Ace High");
        QTest::newRow("paragraph separator") << QStringLiteral("Ace\u2029") << QStringLiteral("Ace ");
        QTest::newRow("next line") << QStringLiteral("Ace\u0085High") << QStringLiteral("Ace High");
        QTest::newRow("tab kept") << QStringLiteral("Ace\tHigh") << QStringLiteral("Ace\tHigh");
    }

    void reportStaysOneLine()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        Tally tally(english);
        tally.post(game(10, 0, 20, 1));
        // The same name stands on both sides, so the clean-up is checked in both places of the
        // sentence.
        QCOMPARE(tally.report(name, name), QStringLiteral("Score results after the 1st game are:  ") + shown +
                                               QStringLiteral(" team's score is 10 with 0 bags.  ") + shown +
                                               QStringLiteral(" team's score is 20 with 1 bag."));
    }

    // The count is 64-bit: it goes on past 32767 and reports the true number.
    void countPastSixteenBits()
    {
        // 32768 is one more than a signed 16-bit integer can hold. With one point per game the
        // left total equals the count, which shows the two forms side by side: "32768" without a
        // separator for the count, "32,768" for the score.
        Tally tally(english);
        for (int i = 0; i < 32768; ++i)
            tally.post(game(1, 0, 0, 0));
        QCOMPARE(tally.gamesEntered(), qint64(32768));
        QCOMPARE(tally.gamesLine(), QStringLiteral("32768 games entered."));
        QCOMPARE(tally.totalScoreText(Side::Left), QStringLiteral("32,768"));
        QCOMPARE(tally.standingsLine(), QStringLiteral("team is winning by 32,768."));
        QVERIFY(
            tally.report(QStringLiteral("Vara"), QStringLiteral("Vorn"))
                .startsWith(QStringLiteral("Score results after the 32768th game are:  Vara team's score is 32,768")));
    }

    // The sheet shows the locale's own forms; the report keeps them, but for a blank between the groups, which
    // becomes a plain space so that any chat window shows it.
    void groupSeparatorFollowsLocale_data()
    {
        // The rows expect the texts for one game of -9999 against 1500, so the lead is 1500 + 9999
        // = 11499. reportScores packs the two scores of the report into one column, left and right
        // parted by "|".
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("lineLeft");
        QTest::addColumn<QString>("totalRight");
        QTest::addColumn<QString>("standings");
        QTest::addColumn<QString>("reportScores");

        QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("-9.999")
                                << QStringLiteral("1.500") << QStringLiteral("team is winning by 11.499.")
                                << QStringLiteral("-9.999|1.500");
        QTest::newRow("french") << QLocale(QLocale::French, QLocale::France) << QStringLiteral("-9\u202f999")
                                << QStringLiteral("1\u202f500") << QStringLiteral("team is winning by 11\u202f499.")
                                << QStringLiteral("-9 999|1 500");
        // Of the two Swedish signs just the blank changes on the way into the report: U+00A0
        // becomes a plain space, while the minus stays U+2212.
        QTest::newRow("swedish") << QLocale(QLocale::Swedish, QLocale::Sweden)
                                 << minusSign + QStringLiteral("9\u00a0999") << QStringLiteral("1\u00a0500")
                                 << QStringLiteral("team is winning by 11\u00a0499.")
                                 << minusSign + QStringLiteral("9 999|1 500");
        QTest::newRow("english") << english << QStringLiteral("-9,999") << QStringLiteral("1,500")
                                 << QStringLiteral("team is winning by 11,499.") << QStringLiteral("-9,999|1,500");
    }

    void groupSeparatorFollowsLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, lineLeft);
        QFETCH(QString, totalRight);
        QFETCH(QString, standings);
        QFETCH(QString, reportScores);

        Tally tally(locale);
        const GameLines lines = tally.post(game(-9999, 0, 1500, 1));
        QCOMPARE(lines.scoreLeft, lineLeft);
        QCOMPARE(tally.totalScoreText(Side::Left), lineLeft);
        QCOMPARE(tally.totalScoreText(Side::Right), totalRight);
        QCOMPARE(tally.standingsLine(), standings);
        // "|" occurs in none of the number forms used here, so the split gives exactly the left
        // and the right score.
        const QStringList scores = reportScores.split(QLatin1Char('|'));
        QCOMPARE(tally.report(QStringLiteral("Vara"), QStringLiteral("Vorn")),
                 QStringLiteral("Score results after the 1st game are:  Vara team's score is %1 with 0 bags.  Vorn "
                                "team's score is %2 with 1 bag.")
                     .arg(scores.at(0), scores.at(1)));
    }

    // Every text in ASCII digits: the sheet writes its scores, totals and lead with the locale's group separator
    // and minus sign, its bags and counts in plain digits; the report, an English sentence for a chat, writes the
    // English forms where the locale has digits of its own.
    void asciiDigitsInEveryText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("report");
        // Left: 250 + 0 - 100 = 150, as 3 + 9 = 12 bags bring a penalty and leave 2. Right: -1100
        // - 1500 = -2600 with 1 + 0 = 1 bag.
        const QString plain = QStringLiteral("Score results after the 2nd game are:  Vara team's score is 150 with 2 "
                                             "bags.  Vorn team's score is -2,600 with 1 bag.");
        QTest::newRow("egyptian arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << plain;
        QTest::newRow("persian") << QLocale(QLocale::Persian, QLocale::Iran) << plain;
        QTest::newRow("english") << english << plain;
        // German writes ASCII digits itself, so its report keeps the German separator, "-2.600",
        // where the Arabic and Persian reports fall back to the English "-2,600".
        QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany)
                                << QStringLiteral("Score results after the 2nd game are:  Vara team's score is 150 "
                                                  "with 2 bags.  Vorn team's score is -2.600 with 1 bag.");
    }

    void asciiDigitsInEveryText()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, report);

        Tally tally(locale);
        // Two games are needed so that the lines, the totals after a penalty and the plural of the
        // games line can all be checked. The lines of both are kept because a Tally is asked only
        // for totals later.
        const GameLines first = tally.post(game(250, 3, -1100, 1));
        const GameLines second = tally.post(game(0, 9, -1500, 0));
        // Each sheet text, and what it says with "-" and "," for the locale's minus sign and group separator.
        const std::pair<QString, const char *> sheet[] = {
            {first.scoreLeft, "250"},
            {first.bagsLeft, "3"},
            {first.scoreRight, "-1,100"},
            {first.bagsRight, "1"},
            {second.scoreLeft, "0"},
            {second.bagsLeft, "9"},
            {second.scoreRight, "-1,500"},
            {second.bagsRight, "0"},
            {tally.totalScoreText(Side::Left), "150"},
            {tally.totalBagsText(Side::Left), "2"},
            {tally.totalScoreText(Side::Right), "-2,600"},
            {tally.totalBagsText(Side::Right), "1"},
            {tally.gamesLine(), "2 games entered."},
            {tally.standingsLine(), "team is winning by 2,750."},
        };
        // Inside the loop, english is the expected text of the row and hides the locale of the
        // same name declared at the top.
        for (const auto &[text, english] : sheet) {
            QCOMPARE(DigitStyles::of(text), QStringLiteral("0"));
            // The sheet texts keep the locale's own separator and sign even where the report turns
            // to English forms, so they are compared with a converted text and not with the table
            // entry itself.
            QCOMPARE(text, DigitStyles::withSeparatorsOf(QString::fromLatin1(english), locale));
        }
        const QString said = tally.report(QStringLiteral("Vara"), QStringLiteral("Vorn"));
        QCOMPARE(DigitStyles::of(said), QStringLiteral("0"));
        QCOMPARE(said, report);

        // A Tally of its own, since the one above already has two games and can no longer show the
        // singular sentence.
        Tally one(locale);
        one.post(game(10, 0, 0, 0));
        QCOMPARE(one.gamesLine(), QStringLiteral("1 game entered."));
    }

    // A translation gets whole sentences with their places, and the count that picks its plural form.
    void translatedSentences()
    {
        // Stands in for a loaded translation file and answers from code. A null string means "no
        // translation here", and Qt then falls back to the source text.
        class Sentences : public QTranslator {
        public:
            // A QTranslator without a loaded file calls itself empty, and installTranslator()
            // returns false for an empty one, which would fail the check further down.
            bool isEmpty() const override { return false; }
            QString translate(const char *context, const char *source, const char * /*disambiguation*/,
                              int n) const override
            {
                if (qstrcmp(context, "ScoreSheet") != 0)
                    return {};
                const QByteArray text(source);
                // The translation names the right team first. The result is right only if values
                // go in by place number and not by the order in which the places appear.
                if (text == "Score results after the %1 game are:  %2 team's score is %3 with %4.  %5 team's score "
                            "is %6 with %7.")
                    return QStringLiteral("[%1] %5 %6 (%7), %2 %3 (%4)");
                if (text == "%1nd")
                    return QStringLiteral("%1.");
                // The count n arrives apart from the text, so the translation chooses its own
                // plural: 1 gives "sac", 3 gives "sacs". Qt puts the number in for %n after this
                // function returns.
                if (text == "%n bag" || text == "%n bags")
                    return n == 1 ? QStringLiteral("%n sac") : QStringLiteral("%n sacs");
                // This rule needs the real count: 2 gives "gry" but 12 gives "gier", although both
                // end in 2. Knowing merely that there is more than one game would not be enough.
                if (text == "%1 games entered.")
                    return n % 10 == 2 && n % 100 != 12 ? QStringLiteral("%1 gry") : QStringLiteral("%1 gier");
                if (text == "team is winning by %1.")
                    return QStringLiteral("+%1 !");
                return {};
            }
        };
        Sentences sentences;
        QVERIFY(QCoreApplication::installTranslator(&sentences));
        Tally tally(english);
        tally.post(game(250, 3, -100, 1));
        tally.post(game(1000, 0, 0, 0));
        // The texts are taken while the translator is installed, because the sentences are looked
        // up on request. Totals are 250 + 1000 = 1250 and -100, so the lead is 1350.
        const QString report = tally.report(QStringLiteral("Vara"), QStringLiteral("Vorn"));
        const QString games = tally.gamesLine();
        const QString standings = tally.standingsLine();
        // Ten empty games raise the count from 2 to 12, the case in which the plural rule above
        // changes its form.
        for (int i = 0; i < 10; ++i)
            tally.post(game(0, 0, 0, 0));
        const QString twelveGames = tally.gamesLine();
        // Removed before the comparisons, since a failing one returns from the test at once, and
        // so that the last check can ask again without a translation.
        QCoreApplication::removeTranslator(&sentences);

        QCOMPARE(report, QStringLiteral("[2.] Vorn -100 (1 sac), Vara 1,250 (3 sacs)"));
        QCOMPARE(games, QStringLiteral("2 gry"));
        QCOMPARE(twelveGames, QStringLiteral("12 gier"));
        QCOMPARE(standings, QStringLiteral("+1,350 !"));
        // The same Tally speaks English again, so the sentence is built anew on request and no
        // translated text is kept.
        QCOMPARE(tally.gamesLine(), QStringLiteral("12 games entered."));
    }
};

// Creates a QCoreApplication but no GUI. Without an application object installTranslator() could
// not succeed, so the variant without one used for the number tests would not do here.
QTEST_GUILESS_MAIN(TestTally)
#include "tst_tally.moc"
