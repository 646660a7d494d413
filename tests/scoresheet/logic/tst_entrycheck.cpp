/*
 * Table-driven tests for the check that turns the texts of a score entry into either a failure
 * message or the numbers to post. Each data function fills rows that its namesake reads back with
 * QFETCH, runs through `checkEntry` and compares with the expected result, which is a variant of
 * `CheckFailure` or `GameScores`. The failing rows usually start from one valid entry and break a
 * few fields, so the message shows which check came first. The default `QLocale` is state shared
 * by all the tests: it is set once before they run, and the one test that changes it puts it back.
 */
#include "DigitStyles.h"

#include "scoresheet/logic/EntryCheck.h"

#include <QScopeGuard>
#include <QTest>

// Lets an entry travel in a test table column, through `addColumn` and QFETCH. The macro has to
// stand at global scope, so it comes before the using directive and spells out the namespace.
Q_DECLARE_METATYPE(ScoreSheet::EntryTexts)

using namespace ScoreSheet;

namespace {
const QString minusSign(QChar(0x2212)); // the minus sign of Swedish, Finnish, Norwegian ...
// Language and country are both fixed, so a point marks decimals and a comma groups thousands
// whatever the machine's settings are.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// This text names no team, so a row expecting it can't tell by the message alone which score was
// refused. Rows that depend on the side break the other score in a way that would give a different
// message.
const QString numberMessage = QStringLiteral("Please enter a valid number in the Score");

// The valid baseline, in field order: left name, right name, left score, left bags, right score,
// right bags. The scores have no grouping or decimals, so they read the same in US English, French
// and German; `otherLocales` relies on the right score staying -100.
EntryTexts fullEntry()
{
    return {QStringLiteral("Vara"), QStringLiteral("Vorn"), QStringLiteral("250"),
            QStringLiteral("3"),    QStringLiteral("-100"), QStringLiteral("1")};
}
} // namespace

// Qt Test calls the private slots as tests, except that a slot ending in `_data` supplies the rows
// for the slot of the same name, and `initTestCase` runs once before the rest.
class TestEntryCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(english); }

    // Each row breaks some entries; only the first failing check is reported, in the order the entry is checked: the
    // left score and bags missing, the right score and bags missing, then the left score and the right score each
    // not a number, or out of range.
    void failures_data()
    {
        QTest::addColumn<EntryTexts>("entry");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("exclamation");

        const EntryTexts full = fullEntry();
        // The values must be streamed in the order and with the types of the columns declared
        // above.
        const auto row = [](const char *tag, EntryTexts entry, const QString &message, bool exclamation) {
            QTest::newRow(tag) << entry << message << exclamation;
        };
        // Changes a copy, so one row's damage never reaches the next. A row names only the fields
        // it breaks, and the others stay valid.
        const auto with = [&full](auto change) {
            EntryTexts entry = full;
            change(entry);
            return entry;
        };
        const QString leftRange = QStringLiteral("Please enter a valid number for Vara team's score.");
        const QString rightRange = QStringLiteral("Please enter a valid number for Vorn team's score.");

        row("left score missing, nothing entered",
            EntryTexts{QStringLiteral("Vara"), QStringLiteral("Vorn"), {}, {}, {}, {}},
            QStringLiteral("Please enter Vara team's score!"), true);
        row("left bags missing before right score missing", with([](EntryTexts &e) {
                e.bagsLeft.clear();
                e.scoreRight.clear();
            }),
            QStringLiteral("Please enter Vara team's number of bags!"), true);
        // Three faults at once: the expected message shows that the missing-text checks for both
        // sides run before either score is read as a number.
        row("right score missing before right bags missing and left score not a number", with([](EntryTexts &e) {
                e.scoreLeft = QStringLiteral("abc");
                e.scoreRight.clear();
                e.bagsRight.clear();
            }),
            QStringLiteral("Please enter Vorn team's score!"), true);
        row("right bags missing before left score not a number", with([](EntryTexts &e) {
                e.scoreLeft = QStringLiteral("abc");
                e.bagsRight.clear();
            }),
            QStringLiteral("Please enter Vorn team's number of bags!"), true);
        row("left score letters", with([](EntryTexts &e) { e.scoreLeft = QStringLiteral("abc"); }), numberMessage,
            true);
        // Three blanks are not an empty text, so the missing check lets them through and the
        // number check refuses them.
        row("left score blanks: not missing, not a number",
            with([](EntryTexts &e) { e.scoreLeft = QStringLiteral("   "); }), numberMessage, true);
        row("left score with a fraction", with([](EntryTexts &e) { e.scoreLeft = QStringLiteral("12.5"); }),
            numberMessage, true);
        // 1e400 is beyond the largest double, about 1.8e308, so it counts as no number at all.
        // 1e300 further down still fits and is whole, so it gets the range message instead.
        row("left score too large for a double", with([](EntryTexts &e) { e.scoreLeft = QStringLiteral("1e400"); }),
            numberMessage, true);
        // The first value past the lower limit; -9999 itself passes in the "bounds" row. Range
        // failures expect `exclamation` to be false, while missing texts and unreadable numbers
        // expect true.
        row("left score below -9999", with([](EntryTexts &e) { e.scoreLeft = QStringLiteral("-10000"); }), leftRange,
            false);
        row("left score above 9999", with([](EntryTexts &e) { e.scoreLeft = QStringLiteral("10000"); }), leftRange,
            false);
        row("left score above 9999, grouped", with([](EntryTexts &e) { e.scoreLeft = QStringLiteral("10,000"); }),
            leftRange, false);
        row("left score above 9999, with an exponent",
            with([](EntryTexts &e) { e.scoreLeft = QStringLiteral("1e300"); }), leftRange, false);
        // Both checks of the left score come before any number check of the right one. Otherwise
        // "abc" would give the number message here.
        row("left score out of range before right score not a number", with([](EntryTexts &e) {
                e.scoreLeft = QStringLiteral("10000");
                e.scoreRight = QStringLiteral("abc");
            }),
            leftRange, false);
        row("right score letters", with([](EntryTexts &e) { e.scoreRight = QStringLiteral("x"); }), numberMessage,
            true);
        row("right score with a fraction", with([](EntryTexts &e) { e.scoreRight = QStringLiteral("-0.5"); }),
            numberMessage, true);
        // The reverse of the case above: if ranges were checked before fractions across both
        // sides, -10000 would bring up the message for Vorn.
        row("left score with a fraction before right score below -9999", with([](EntryTexts &e) {
                e.scoreLeft = QStringLiteral("12.5");
                e.scoreRight = QStringLiteral("-10000");
            }),
            numberMessage, true);
        row("right score below -9999", with([](EntryTexts &e) { e.scoreRight = QStringLiteral("-10000"); }), rightRange,
            false);
        row("right score above 9999", with([](EntryTexts &e) { e.scoreRight = QStringLiteral("10000"); }), rightRange,
            false);
        // 9999.5 is also above 9999, so this row fixes the order within one score: whole number
        // first, range second.
        row("right score 9999.5: a fraction, not out of range",
            with([](EntryTexts &e) { e.scoreRight = QStringLiteral("9999.5"); }), numberMessage, true);
        // An empty name is put in as it is, which leaves two blanks in a row between "enter" and
        // "team's".
        row("empty left name", EntryTexts{{}, QStringLiteral("Vorn"), {}, {}, {}, {}},
            QStringLiteral("Please enter  team's score!"), true);
        row("empty right name in range message", with([](EntryTexts &e) {
                e.rightName.clear();
                e.scoreRight = QStringLiteral("10000");
            }),
            QStringLiteral("Please enter a valid number for  team's score."), false);
        // The percent sign and the tags must reach the message unchanged, neither escaped nor
        // dropped.
        row("renamed team", with([](EntryTexts &e) {
                e.leftName = QStringLiteral("100% <b>Aces</b>");
                e.bagsLeft.clear();
            }),
            QStringLiteral("Please enter 100% <b>Aces</b> team's number of bags!"), true);
        // The name must come out literally. If a further `arg()` call were made on the finished
        // text, it would replace this %1.
        row("name holding a place marker", with([](EntryTexts &e) {
                e.rightName = QStringLiteral("%1");
                e.scoreRight.clear();
            }),
            QStringLiteral("Please enter %1 team's score!"), true);
        // "10" is not empty, yet it gets the same message as a missing count, because only "0" to
        // "9" are accepted.
        row("bags outside the choices", with([](EntryTexts &e) { e.bagsRight = QStringLiteral("10"); }),
            QStringLiteral("Please enter Vorn team's number of bags!"), true);
    }

    void failures()
    {
        QFETCH(EntryTexts, entry);
        QFETCH(QString, message);
        QFETCH(bool, exclamation);

        const CheckResult result = checkEntry(entry, english);
        const auto *failure = std::get_if<CheckFailure>(&result);
        // `get_if` gives null when the entry passed. QVERIFY then leaves the function, so the
        // lines below never dereference null.
        QVERIFY(failure);
        QCOMPARE(failure->message, message);
        QCOMPARE(failure->exclamation, exclamation);
    }

    // The posted values are the ones that passed the checks, whatever form the text had.
    void passes_data()
    {
        QTest::addColumn<QString>("scoreLeft");
        QTest::addColumn<QString>("bagsLeft");
        QTest::addColumn<QString>("scoreRight");
        QTest::addColumn<QString>("bagsRight");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");

        QTest::newRow("plain") << QStringLiteral("250") << QStringLiteral("3") << QStringLiteral("-100")
                               << QStringLiteral("1") << 250 << -100;
        // "-0" is accepted and posts plain 0.
        QTest::newRow("zeros") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("-0")
                               << QStringLiteral("9") << 0 << 0;
        // Both limits are inclusive.
        QTest::newRow("bounds") << QStringLiteral("-9999") << QStringLiteral("5") << QStringLiteral("9999")
                                << QStringLiteral("6") << -9999 << 9999;
        // A decimal part of zero still makes a whole number, so "12.0" posts 12, and a leading
        // plus sign is allowed.
        QTest::newRow("whole decimals") << QStringLiteral("12.0") << QStringLiteral("2") << QStringLiteral("+7")
                                        << QStringLiteral("8") << 12 << 7;
        QTest::newRow("grouped posts its full value")
            << QStringLiteral("1,000") << QStringLiteral("4") << QStringLiteral("-9,999") << QStringLiteral("0") << 1000
            << -9999;
        // Blanks around the number are ignored. "2.5e2" has a decimal point, but its value is 250,
        // so whether a score is whole is judged by value and not by spelling.
        QTest::newRow("blanks and exponent") << QStringLiteral(" 15 ") << QStringLiteral("7") << QStringLiteral("2.5e2")
                                             << QStringLiteral("1") << 15 << 250;
        // A number too small for a double is a number: zero, posted as 0.
        QTest::newRow("too small for a double") << QStringLiteral("1e-400") << QStringLiteral("1")
                                                << QStringLiteral("-3E-999") << QStringLiteral("2") << 0 << 0;
        // The typographic minus is read even in English, and a tab in front or a no-break space
        // behind does no harm.
        QTest::newRow("minus sign U+2212") << minusSign + QStringLiteral("100") << QStringLiteral("0")
                                           << QStringLiteral("\t9,999\u00a0") << QStringLiteral("0") << -100 << 9999;
    }

    void passes()
    {
        QFETCH(QString, scoreLeft);
        QFETCH(QString, bagsLeft);
        QFETCH(QString, scoreRight);
        QFETCH(QString, bagsRight);
        QFETCH(int, left);
        QFETCH(int, right);

        const EntryTexts entry{
            QStringLiteral("Vara"), QStringLiteral("Vorn"), scoreLeft, bagsLeft, scoreRight, bagsRight};
        // No locale is passed, so this call covers the default argument. The grouped rows need a
        // comma as the thousands separator.
        const CheckResult result = checkEntry(entry);
        const auto *game = std::get_if<GameScores>(&result);
        // The description may be evaluated even when the check holds, and `std::get` throws if the
        // variant holds the other type, so the type is tested first.
        QVERIFY2(game, std::holds_alternative<CheckFailure>(result) ? qPrintable(std::get<CheckFailure>(result).message)
                                                                    : "no game");
        QCOMPARE(game->scoreLeft, left);
        // `toInt` reads the text in the C locale, which suits bag counts since they are ASCII
        // digits.
        QCOMPARE(game->bagsLeft, bagsLeft.toInt());
        QCOMPARE(game->scoreRight, right);
        QCOMPARE(game->bagsRight, bagsRight.toInt());
    }

    // A score is read in the locale given: typed as that locale shows it, and in French with any of the blanks a
    // keyboard gives between the groups.
    void otherLocales_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("score");
        QTest::addColumn<int>("value");       // the posted score when message is empty
        QTest::addColumn<QString>("message"); // else the failure

        const QLocale french(QLocale::French, QLocale::France);
        const QLocale german(QLocale::German, QLocale::Germany);
        const QString range = QStringLiteral("Please enter a valid number for Vara team's score.");
        QTest::newRow("french as shown") << french << QStringLiteral("-9\u202f999") << -9999 << QString();
        QTest::newRow("french space") << french << QStringLiteral("1 000") << 1000 << QString();
        QTest::newRow("french no-break space") << french << QStringLiteral("1\u00a0000") << 1000 << QString();
        QTest::newRow("french whole decimals") << french << QStringLiteral("-1 000,0") << -1000 << QString();
        QTest::newRow("french above") << french << QStringLiteral("10 000") << 0 << range;
        QTest::newRow("french fraction") << french << QStringLiteral("12,5") << 0 << numberMessage;
        // A blank counts only as a group separator: "1 2" lacks three digits after it, so it is
        // not read as 12.
        QTest::newRow("french blank inside") << french << QStringLiteral("1 2") << 0 << numberMessage;
        // The point is neither a group nor a decimal sign in French, whereas German below reads
        // "-9.999" as -9999.
        QTest::newRow("french point") << french << QStringLiteral("1.000") << 0 << numberMessage;
        QTest::newRow("german as shown") << german << QStringLiteral("-9.999") << -9999 << QString();
        QTest::newRow("german whole decimals") << german << QStringLiteral("12,0") << 12 << QString();
        QTest::newRow("german above") << german << QStringLiteral("10.000") << 0 << range;
        QTest::newRow("german fraction") << german << QStringLiteral("12,5") << 0 << numberMessage;
        QTest::newRow("german blank") << german << QStringLiteral("1 000") << 0 << numberMessage;
    }

    void otherLocales()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, score);
        QFETCH(int, value);
        QFETCH(QString, message);

        EntryTexts entry = fullEntry();
        entry.scoreLeft = score;
        const CheckResult result = checkEntry(entry, locale);
        // An empty message marks a row that must pass. In the failing rows `value` is just a
        // filler 0 and is not compared.
        if (message.isEmpty()) {
            const auto *game = std::get_if<GameScores>(&result);
            QVERIFY2(game, game ? "" : qPrintable(std::get<CheckFailure>(result).message));
            QCOMPARE(game->scoreLeft, value);
            QCOMPARE(game->scoreRight, -100);
        } else {
            const auto *failure = std::get_if<CheckFailure>(&result);
            QVERIFY(failure);
            QCOMPARE(failure->message, message);
        }
    }

    // The bag lists offer "0" to "9" in ASCII digits whatever the locale, as the sheet writes its other numbers, and
    // a count picked posts its value; a score typed in the locale's own digits is read still.
    void bagChoicesInEveryLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        // Egyptian Arabic and Persian have digits of their own, so they reach the last block of
        // the test. English and German use ASCII digits and skip it.
        QTest::newRow("egyptian arabic") << QLocale(QLocale::Arabic, QLocale::Egypt);
        QTest::newRow("persian") << QLocale(QLocale::Persian, QLocale::Iran);
        QTest::newRow("english") << english;
        QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany);
    }

    void bagChoicesInEveryLocale()
    {
        QFETCH(QLocale, locale);
        // A default-constructed `QLocale` holds the current default, so it must be taken before
        // `setDefault`. The guard restores it even when a failed check returns early; without
        // that, later tests would run in the wrong locale.
        const QLocale before;
        QLocale::setDefault(locale);
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });

        // `bagChoices` takes no locale, so changing the default is the way to show that its digits
        // don't follow it.
        const QStringList choices = bagChoices();
        QCOMPARE(choices.size(), 10);
        for (int bags = 0; bags < 10; ++bags)
            QCOMPARE(choices.at(bags), QString(QChar(char16_t(u'0' + bags))));

        const QString score = DigitStyles::typed(QStringLiteral("250"), locale);
        const EntryTexts entry{QStringLiteral("Vara"), QStringLiteral("Vorn"), score, QStringLiteral("3"), score,
                               QStringLiteral("9")};
        const CheckResult result = checkEntry(entry, locale);
        const auto *game = std::get_if<GameScores>(&result);
        QVERIFY2(game, game ? "" : qPrintable(std::get<CheckFailure>(result).message));
        QCOMPARE(game->scoreLeft, 250);
        QCOMPARE(game->bagsLeft, 3);
        QCOMPARE(game->scoreRight, 250);
        QCOMPARE(game->bagsRight, 9);

        // A count in the locale's own digits is none of the choices: the list cannot hold it.
        if (locale.zeroDigit() != QLatin1String("0")) {
            EntryTexts own = entry;
            own.bagsLeft = DigitStyles::typed(QStringLiteral("3"), locale);
            const CheckResult refused = checkEntry(own, locale);
            const auto *failure = std::get_if<CheckFailure>(&refused);
            QVERIFY(failure);
            QCOMPARE(failure->message, QStringLiteral("Please enter Vara team's number of bags!"));
        }
    }

    // Compares the wording exactly, including the two blanks after each sentence of the question.
    // The list must also be in ascending order.
    void texts()
    {
        const QStringList expected{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                   QStringLiteral("8"), QStringLiteral("9")};
        QCOMPARE(bagChoices(), expected);
        QCOMPARE(errorTitle(), QStringLiteral("Error"));
        QCOMPARE(confirmTitle(), QStringLiteral("Check your Scores!"));
        QCOMPARE(confirmQuestion(), QStringLiteral("Please be sure these scores are correct.  There's no way to "
                                                   "correct wrong scores or bags!  Do you need to change anything?"));
    }
};

// Runs the tests without creating an application object. The class is declared in a .cpp file, so
// the moc output has to be included after it.
QTEST_APPLESS_MAIN(TestEntryCheck)
#include "tst_entrycheck.moc"
