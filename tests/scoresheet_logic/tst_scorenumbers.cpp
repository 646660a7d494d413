/*
 * Checks reading a number from a whole text and writing an integer with grouped digits, under U.S.
 * English and German rules. Each table function supplies rows of input and expected result, and
 * the test function of the same name runs once per row. The default locale is set to English
 * before the first test, and the calls that pass no locale depend on it. The last test joins both
 * directions: what formatNumber writes must be read back by readWholeText as the same value.
 */
#include "scoresheet/NumberPattern.h"
#include "scoresheet/NumberReading.h"

#include <QTest>

#include <limits>

using namespace ScoreSheet;

namespace {
// Fixed locales keep the expected texts independent of the machine's settings. English groups with
// a comma and marks decimals with a point; German does the reverse.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);
} // namespace

class TestScoreNumbers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(english); }

    void wholeText_data()
    {
        // The columns must stand in the order in which the two lambdas below stream their values;
        // wholeText then fetches them by name.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");

        const auto number = [](const char *tag, const QString &text, const QLocale &locale, double value) {
            QTest::newRow(tag) << text << locale << true << value;
        };
        // The 0.0 only fills the column, as a row needs a value for each one; wholeText compares
        // it only when isNumber is true.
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
        // Underflow is accepted as 0, as 1e-400 lies far below the smallest double, about
        // 4.9e-324. Overflow is treated differently: see "too large" below.
        number("tiny reads as zero", QStringLiteral("1e-400"), english, 0);
        number("german grouped", QStringLiteral("1.234,5"), german, 1234.5);
        number("german decimals", QStringLiteral("-12,5"), german, -12.5);
        notNumber("empty", QString(), english);
        notNumber("blank", QStringLiteral("   "), english);
        notNumber("letters", QStringLiteral("abc"), english);
        notNumber("trailing letters", QStringLiteral("12abc"), english);
        notNumber("blank inside", QStringLiteral("1 2"), english);
        notNumber("sign alone", QStringLiteral("-"), english);
        notNumber("two signs", QStringLiteral("-+5"), english);
        notNumber("sign after blank", QStringLiteral("- 5"), english);
        notNumber("exponent without digits", QStringLiteral("5e"), english);
        // 1e400 exceeds the largest double, about 1.8e308, so there is no finite value to give
        // back and the text counts as no number.
        notNumber("too large", QStringLiteral("1e400"), english);
        notNumber("too large negative", QStringLiteral("-1e400"), english);
        // A group separator must be followed by exactly three digits, so this is refused instead
        // of being read as 1234.
        notNumber("misplaced group", QStringLiteral("12,34"), english);
        notNumber("leading group", QStringLiteral(",999"), english);
        notNumber("group in decimals", QStringLiteral("1.234,5"), english);
        notNumber("two points", QStringLiteral("1.2.3"), english);
        notNumber("point alone", QStringLiteral("."), english);
        // Words that floating-point parsers may take for special values must give no number, so
        // that they cannot get into a sum.
        notNumber("infinity", QStringLiteral("inf"), english);
        notNumber("not a number", QStringLiteral("nan"), english);
        notNumber("hexadecimal", QStringLiteral("0x10"), english);
        // The same text is 12.5 in English. In German the point groups thousands, and with one
        // digit after it the text is refused, not read as 125.
        notNumber("german point is a group", QStringLiteral("12.5"), german);
    }

    void wholeText()
    {
        QFETCH(QString, text);
        QFETCH(QLocale, locale);
        QFETCH(bool, isNumber);
        QFETCH(double, value);

        const std::optional<double> read = readWholeText(text, locale);
        QCOMPARE(read.has_value(), isNumber);
        // A mismatch in the check above has already left the function, so the optional is
        // dereferenced only when it holds a value.
        if (isNumber)
            QCOMPARE(*read, value);
    }

    void wholeTextFollowsDefaultLocale()
    {
        QCOMPARE(readWholeText(QStringLiteral("9,999")), std::optional<double>(9999));
        // The default locale belongs to the whole process. It is put back before the comparison
        // because a failing QCOMPARE returns at once and would leave German in force for the later
        // tests.
        QLocale::setDefault(german);
        const std::optional<double> read = readWholeText(QStringLiteral("9.999,5"));
        QLocale::setDefault(english);
        QCOMPARE(read, std::optional<double>(9999.5));
    }

    void patterns_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("thousands");
        QTest::addColumn<QString>("millions");

        // Zero is shown as an empty text in both patterns, not as "0".
        QTest::newRow("0") << qint64(0) << QString() << QString();
        QTest::newRow("7") << qint64(7) << QStringLiteral("7") << QStringLiteral("7");
        QTest::newRow("-100") << qint64(-100) << QStringLiteral("-100") << QStringLiteral("-100");
        QTest::newRow("999") << qint64(999) << QStringLiteral("999") << QStringLiteral("999");
        QTest::newRow("1000") << qint64(1000) << QStringLiteral("1,000") << QStringLiteral("1,000");
        QTest::newRow("-9999") << qint64(-9999) << QStringLiteral("-9,999") << QStringLiteral("-9,999");
        QTest::newRow("9999") << qint64(9999) << QStringLiteral("9,999") << QStringLiteral("9,999");
        QTest::newRow("9999999") << qint64(9999999) << QStringLiteral("9,999,999") << QStringLiteral("9,999,999");
        QTest::newRow("-123456789012") << qint64(-123456789012) << QStringLiteral("-123,456,789,012")
                                       << QStringLiteral("-123,456,789,012");
        // The lowest qint64 has no positive counterpart, so code that negated the value to get at
        // its digits would overflow on this row.
        QTest::newRow("lowest") << std::numeric_limits<qint64>::min() << QStringLiteral("-9,223,372,036,854,775,808")
                                << QStringLiteral("-9,223,372,036,854,775,808");
    }

    void patterns()
    {
        QFETCH(qint64, value);
        QFETCH(QString, thousands);
        QFETCH(QString, millions);

        QCOMPARE(formatNumber(value, Pattern::Thousands, english), thousands);
        QCOMPARE(formatNumber(value, Pattern::Millions, english), millions);
        QCOMPARE(formatNumber(value, Pattern::Millions), millions); // the default locale is English here
    }

    void patternsInGerman()
    {
        QCOMPARE(formatNumber(-9999999, Pattern::Thousands, german), QStringLiteral("-9.999.999"));
    }

    // The grouped texts must keep grouping even when the locale's own number options would leave it out.
    void patternsGroupInCLocale()
    {
        QLocale c = QLocale::c();
        // Secures the premise of the test: if the C locale did not omit group separators by
        // itself, the comparison below would prove nothing.
        QVERIFY(c.numberOptions() & QLocale::OmitGroupSeparator);
        QCOMPARE(formatNumber(9999, Pattern::Thousands, c), QStringLiteral("9,999"));
    }

    // A grouped total reads back as its value.
    void groupedTextRoundTrip_data()
    {
        QTest::addColumn<qint64>("value");
        // Zero is left out on purpose of the round trip: it is formatted as an empty text, which
        // readWholeText refuses.
        for (const qint64 value : {qint64(-1234567), qint64(-9999), qint64(-150), qint64(7), qint64(9999),
                                   qint64(100000), qint64(999999999)})
            QTest::addRow("%lld", static_cast<long long>(value)) << value;
    }

    void groupedTextRoundTrip()
    {
        QFETCH(qint64, value);
        // One locale must both write and read. German shows -1234567 as -1.234.567, which English
        // rules would refuse for its two points.
        for (const QLocale &locale : {english, german}) {
            const QString shown = formatNumber(value, Pattern::Millions, locale);
            QCOMPARE(readWholeText(shown, locale), std::optional<double>(double(value)));
        }
    }
};

// No application object is created, as locales and strings work without one.
QTEST_APPLESS_MAIN(TestScoreNumbers)
#include "tst_scorenumbers.moc"
