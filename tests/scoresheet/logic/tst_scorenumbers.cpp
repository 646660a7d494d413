/*
 * Checks the two directions between numbers and their text: readWholeText() turns text into a
 * double or into nothing, and formatNumber() turns a 64-bit integer into grouped text. Qt Test
 * runs a slot once per row of its partner ending in _data, so the expected values stand in the
 * tables and the slots hold the comparisons. The last test joins both directions by reading
 * formatted text back. Calls without a locale use the process-wide default, which initTestCase()
 * sets to English; a test that changes it must put it back, or later tests read and write in the
 * wrong locale.
 */
#include "scoresheet/logic/NumberFormat.h"
#include "scoresheet/logic/NumberReading.h"

#include <QTest>

#include <limits>

using namespace ScoreSheet;

namespace {
const QString minusSign(QChar(0x2212)); // the minus sign of Swedish, Finnish, Norwegian ...
// Language and territory are both given, so the separators come from Qt's locale tables and not
// from the settings of the machine that runs the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);
const QLocale french(QLocale::French, QLocale::France);
const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
const QLocale spanish(QLocale::Spanish, QLocale::Spain);
} // namespace

// A column and its QFETCH are matched by name and type at run time, so a renamed column shows up
// as a failing test and not as a compile error.
class TestScoreNumbers : public QObject {
    Q_OBJECT

private slots:
    // Runs before the first test. patterns() and the opening check of
    // wholeTextFollowsDefaultLocale() pass no locale and rely on this default.
    void initTestCase() { QLocale::setDefault(english); }

    void wholeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");

        const auto number = [](const char *tag, const QString &text, const QLocale &locale, double value) {
            QTest::newRow(tag) << text << locale << true << value;
        };
        // A row must fill each column, so 0.0 merely takes the place; wholeText() skips the value
        // when isNumber is false.
        const auto notNumber = [](const char *tag, const QString &text, const QLocale &locale) {
            QTest::newRow(tag) << text << locale << false << 0.0;
        };
        number("plain", QStringLiteral("250"), english, 250);
        number("zero", QStringLiteral("0"), english, 0);
        number("negative", QStringLiteral("-100"), english, -100);
        number("plus sign", QStringLiteral("+7"), english, 7);
        number("blanks around", QStringLiteral("  42 "), english, 42);
        number("tab around", QStringLiteral("\t-3\t"), english, -3);
        number("grouped", QStringLiteral("9,999"), english, 9999);
        number("grouped twice", QStringLiteral("-1,234,567"), english, -1234567);
        number("decimals", QStringLiteral("12.5"), english, 12.5);
        number("whole decimals", QStringLiteral("12.0"), english, 12);
        number("point at end", QStringLiteral("5."), english, 5);
        number("point at start", QStringLiteral(".25"), english, 0.25);
        number("exponent", QStringLiteral("1E3"), english, 1000);
        number("small exponent", QStringLiteral("25e-1"), english, 2.5);
        number("signed exponent", QStringLiteral("-1.5e+2"), english, -150);
        // 1e-320 lies below the smallest normal double, about 2.2e-308, but above the smallest
        // subnormal, about 4.9e-324. It must keep its tiny value and not be flushed to zero.
        number("tiny but not zero", QStringLiteral("1e-320"), english, 1e-320);
        number("minus sign U+2212", minusSign + QStringLiteral("5"), english, -5);
        number("minus sign U+2212 in the exponent", QStringLiteral("25E") + minusSign + QStringLiteral("1"), english,
               2.5);
        number("german grouped", QStringLiteral("1.234,5"), german, 1234.5);
        number("german decimals", QStringLiteral("-12,5"), german, -12.5);
        number("german comma at end", QStringLiteral("12,"), german, 12);
        number("french as shown", QStringLiteral("-1\u202f234,5"), french, -1234.5);
        number("french space", QStringLiteral("1 000"), french, 1000);
        number("french no-break space", QStringLiteral("1\u00a0000"), french, 1000);
        // Outer blanks are trimmed while inner ones count as group separators, and one number may
        // mix their kinds: 12, 345 and 678 give 12345678.
        number("french blanks mixed", QStringLiteral(" 12\u00a0345 678\u202f"), french, 12345678);
        // Blank groups also have to work in front of an exponent: 1000 times 100 is 100000.
        number("french blanks and exponent", QStringLiteral("1 000E2"), french, 100000);
        number("swedish narrow no-break space", minusSign + QStringLiteral("1\u202f000"), swedish, -1000);
        number("swedish capital exponent", QStringLiteral("1,5E3"), swedish, 1500);
        number("spanish five digits grouped", QStringLiteral("-10.000"), spanish, -10000);
        notNumber("empty", QString(), english);
        notNumber("blank", QStringLiteral("   "), english);
        notNumber("letters", QStringLiteral("abc"), english);
        notNumber("trailing letters", QStringLiteral("12abc"), english);
        notNumber("blank inside", QStringLiteral("1 2"), english);
        notNumber("sign alone", QStringLiteral("-"), english);
        notNumber("two signs", QStringLiteral("-+5"), english);
        notNumber("sign after blank", QStringLiteral("- 5"), english);
        notNumber("exponent without digits", QStringLiteral("5e"), english);
        // The largest double is about 1.8e308. Text beyond it is refused instead of becoming
        // infinity, unlike text too small for a double, which reads as zero.
        notNumber("too large", QStringLiteral("1e400"), english);
        notNumber("too large negative", QStringLiteral("-1e400"), english);
        // Too small for a double: QLocale refuses it, where the sheet's own scanner used to read 0.
        // Too small for a double is still a number: zero, of its sign.
        number("too small", QStringLiteral("1e-400"), english, 0.0);
        number("too small, negative", QStringLiteral("-2.5E-1000"), english, -0.0);
        number("too small, german", QStringLiteral("1,5e-400"), german, 0.0);
        number("too small with many zeros", QStringLiteral(".00000000000000000000000000000000000013e-311911"), english,
               0.0);
        // The exponent -303 is in range by itself; the zeros after the point push the value below
        // the smallest double. Looking at the exponent alone would therefore misjudge this text.
        number("too small, near the smallest double", QStringLiteral("0.0000000000000000000001e-303"), english, 0.0);
        // A QString may hold a NUL as an ordinary character. A conversion that treats it as the
        // end of the text would accept this row, so the tail after the number has to be looked at
        // too.
        notNumber("too small, then a NUL", QStringLiteral("1e-400") + QChar(u'\0'), english);
        notNumber("too small, then letters", QStringLiteral("1e-400x"), english);
        notNumber("misplaced group", QStringLiteral("12,34"), english);
        notNumber("leading group", QStringLiteral(",999"), english);
        // The same text is 1234.5 in the German row above: the locale alone decides which sign is
        // the decimal point.
        notNumber("group in decimals", QStringLiteral("1.234,5"), english);
        notNumber("two points", QStringLiteral("1.2.3"), english);
        notNumber("point alone", QStringLiteral("."), english);
        notNumber("infinity", QStringLiteral("inf"), english);
        notNumber("not a number", QStringLiteral("nan"), english);
        notNumber("hexadecimal", QStringLiteral("0x10"), english);
        // The point separates groups of three in German, and one digit follows it here. The text
        // is refused; it is read neither as 12.5 nor as 125.
        notNumber("german point is a group", QStringLiteral("12.5"), german);
        notNumber("german blank is no group", QStringLiteral("1 000"), german);
        notNumber("english blank is no group", QStringLiteral("1\u00a0000"), english);
        notNumber("french blank inside", QStringLiteral("1 2"), french);
        notNumber("french misplaced group", QStringLiteral("12 34"), french);
        notNumber("french point", QStringLiteral("1.5"), french);
        notNumber("french comma groups", QStringLiteral("1,000,000"), french);
        notNumber("french sign then blank", QStringLiteral("- 5"), french);
        // Swedish writes its exponent "\u00d710^"; QLocale takes a capital E there but not a small one.
        notNumber("swedish small exponent", QStringLiteral("1e3"), swedish);
        // Spanish groups only from five digits on (as it writes them): QLocale refuses "9.999" but takes "10.000".
        notNumber("spanish four digits grouped", QStringLiteral("9.999"), spanish);
    }

    void wholeText()
    {
        QFETCH(QString, text);
        QFETCH(QLocale, locale);
        QFETCH(bool, isNumber);
        QFETCH(double, value);

        const std::optional<double> read = readWholeText(text, locale);
        QCOMPARE(read.has_value(), isNumber);
        // An empty optional must not be dereferenced, so the value is compared only where a number
        // is expected.
        if (isNumber)
            QCOMPARE(*read, value);
    }

    void wholeTextFollowsDefaultLocale()
    {
        QCOMPARE(readWholeText(QStringLiteral("9,999")), std::optional<double>(9999));
        QLocale::setDefault(german);
        const std::optional<double> read = readWholeText(QStringLiteral("9.999,5"));
        // The default goes back before the comparison, because a failing QCOMPARE returns from the
        // function at once and would leave German in force for the tests that follow.
        QLocale::setDefault(english);
        QCOMPARE(read, std::optional<double>(9999.5));
    }

    // groupedTextRoundTrip() uses groupsWithBlank() to choose the locales for its typed blanks.
    // Were it false for French and Swedish, that part would be skipped without a failure, so the
    // answers are pinned here.
    void blankGroups()
    {
        QVERIFY(groupsWithBlank(french));
        QVERIFY(groupsWithBlank(swedish));
        QVERIFY(!groupsWithBlank(english));
        QVERIFY(!groupsWithBlank(german));
        QVERIFY(!groupsWithBlank(QLocale::c()));
    }

    // The score lines, the totals and the lead: grouped by threes, and zero written as 0.
    void patterns_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("shown");

        QTest::newRow("0") << qint64(0) << QStringLiteral("0");
        QTest::newRow("7") << qint64(7) << QStringLiteral("7");
        QTest::newRow("-100") << qint64(-100) << QStringLiteral("-100");
        QTest::newRow("999") << qint64(999) << QStringLiteral("999");
        QTest::newRow("1000") << qint64(1000) << QStringLiteral("1,000");
        QTest::newRow("-9999") << qint64(-9999) << QStringLiteral("-9,999");
        QTest::newRow("9999") << qint64(9999) << QStringLiteral("9,999");
        QTest::newRow("9999999") << qint64(9999999) << QStringLiteral("9,999,999");
        QTest::newRow("-123456789012") << qint64(-123456789012) << QStringLiteral("-123,456,789,012");
        // The magnitude of the lowest qint64 is one more than the highest, so negating the value
        // overflows. Formatting cannot rest on negating the number and putting a sign in front.
        QTest::newRow("lowest") << std::numeric_limits<qint64>::min() << QStringLiteral("-9,223,372,036,854,775,808");
    }

    void patterns()
    {
        QFETCH(qint64, value);
        QFETCH(QString, shown);

        QCOMPARE(formatNumber(value, english), shown);
        QCOMPARE(formatNumber(value), shown); // the default locale is English here
    }

    // Separators, grouping and minus sign as each locale writes them, the digits ASCII in every locale.
    void patternsInOtherLocales_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("german") << german << qint64(-9999999) << QStringLiteral("-9.999.999");
        QTest::newRow("german 1500") << german << qint64(1500) << QStringLiteral("1.500");
        QTest::newRow("french") << french << qint64(-9999999) << QStringLiteral("-9\u202f999\u202f999");
        QTest::newRow("french 100") << french << qint64(-100) << QStringLiteral("-100");
        // Spanish starts grouping at five digits, so 9999 stays whole and 10000 becomes "10.000".
        // The reading table has the same limit, which lets shown text be read back.
        QTest::newRow("spanish four digits") << spanish << qint64(-9999) << QStringLiteral("-9999");
        QTest::newRow("spanish five digits") << spanish << qint64(10000) << QStringLiteral("10.000");
        // Swedish differs from French in both signs: U+2212 for minus where French has the ASCII
        // hyphen, and U+00A0 between groups where French has U+202F.
        QTest::newRow("swedish minus") << swedish << qint64(-9999) << minusSign + QStringLiteral("9\u00a0999");
        QTest::newRow("german zero") << german << qint64(0) << QStringLiteral("0");
        // Where the locale writes digits of its own, the sheet keeps its separators and minus sign, in ASCII digits.
        const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
        const QLocale persian(QLocale::Persian, QLocale::Iran);
        QTest::newRow("egyptian arabic zero") << arabic << qint64(0) << QStringLiteral("0");
        QTest::newRow("egyptian arabic 1500") << arabic << qint64(1500) << QStringLiteral("1\u066c500");
        // The sign is asked from the locale because negativeSign() returns a string, which may
        // hold more than one character.
        QTest::newRow("egyptian arabic -9999999")
            << arabic << qint64(-9999999) << arabic.negativeSign() + QStringLiteral("9\u066c999\u066c999");
        QTest::newRow("persian zero") << persian << qint64(0) << QStringLiteral("0");
        QTest::newRow("persian -1234567890") << persian << qint64(-1234567890)
                                             << persian.negativeSign() + QStringLiteral("1\u066c234\u066c567\u066c890");
        // Marathi groups in the Indian way and writes Devanagari digits; Chakma's digits lie beyond the BMP.
        QTest::newRow("marathi") << QLocale(QLocale::Marathi, QLocale::India) << qint64(-1234567)
                                 << QStringLiteral("-12,34,567");
        // A digit beyond the BMP takes two UTF-16 units, so turning digits into ASCII one QChar at
        // a time would fail here. The grouping is three digits from the right, then twos:
        // 12,34,567.
        QTest::newRow("chakma") << QLocale(QLocale::Chakma, QLocale::Bangladesh) << qint64(1234567)
                                << QStringLiteral("12,34,567");
    }

    void patternsInOtherLocales()
    {
        QFETCH(QLocale, locale);
        QFETCH(qint64, value);
        QFETCH(QString, shown);
        QCOMPARE(formatNumber(value, locale), shown);
    }

    // The grouped texts must keep grouping even when the locale's own number options would leave it out.
    void patternsGroupInCLocale()
    {
        QLocale c = QLocale::c();
        // Confirms the premise: if the C locale did not leave out separators by itself, the next
        // check would prove nothing about overriding that option.
        QVERIFY(c.numberOptions() & QLocale::OmitGroupSeparator);
        QCOMPARE(formatNumber(9999, c), QStringLiteral("9,999"));
    }

    // What the sheet shows reads back as its value, and so does it typed with plain or no-break spaces.
    void groupedTextRoundTrip_data()
    {
        QTest::addColumn<qint64>("value");
        // These values are far below 2^53, so a double holds them exactly and the round trip can
        // be compared without tolerance. 7 and -150 cover text without a separator.
        for (const qint64 value : {qint64(-1234567), qint64(-9999), qint64(-150), qint64(7), qint64(9999),
                                   qint64(100000), qint64(999999999)})
            QTest::addRow("%lld", static_cast<long long>(value)) << value;
    }

    void groupedTextRoundTrip()
    {
        QFETCH(qint64, value);
        for (const QLocale &locale : {english, german, french, swedish, spanish}) {
            const QString shown = formatNumber(value, locale);
            QCOMPARE(readWholeText(shown, locale), std::optional<double>(double(value)));
            if (groupsWithBlank(locale)) {
                for (const char16_t blank : {u' ', u'\u00a0', u'\u202f'}) {
                    QString typed = shown;
                    typed.replace(locale.groupSeparator(), QString(QChar(blank)));
                    QCOMPARE(readWholeText(typed, locale), std::optional<double>(double(value)));
                }
            }
        }
    }
};

// No application object is created, since nothing here needs one. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(TestScoreNumbers)
#include "tst_scorenumbers.moc"
