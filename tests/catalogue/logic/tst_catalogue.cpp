// The catalogue against hand-lines.txt (tests/common/HandLines.h), the versions and hands written down apart from
// the catalogue's code: the versions in their order, every list text and every hand text, and the names and rows
// that are none.

#include "HandLines.h"
#include "catalogue/logic/Catalogue.h"

#include <QRegularExpression>
#include <QTest>

#include <utility>

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void versionsInOrder();
    void numbersRunWithoutGap_data();
    void numbersRunWithoutGap();
    void listTexts_data();
    void listTexts();
    void unknownVersionHasNoHands_data();
    void unknownVersionHasNoHands();
    void rowsOutsideAVersion_data();
    void rowsOutsideAVersion();
    void handTexts_data();
    void handTexts();
    void directionsCoverEveryHand_data();
    void directionsCoverEveryHand();
    void onlyOneDirectionsTextHasASingleSpace();
};

void TestCatalogue::initTestCase()
{
    QVERIFY2(HandLines::problems().isEmpty(), qPrintable(HandLines::problemReport()));
}

void TestCatalogue::versionsInOrder()
{
    const QList<HandLines::Version> &expected = HandLines::versions();
    QCOMPARE(Catalogue::versionNames(), HandLines::names());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(Catalogue::versionIndex(expected.at(i).name), std::optional<int>(i));
        QCOMPARE(Catalogue::handList(expected.at(i).name).size(), expected.at(i).count());
    }
}

void TestCatalogue::numbersRunWithoutGap_data()
{
    QTest::addColumn<QString>("version");
    for (const QString &name : HandLines::names())
        QTest::newRow(qPrintable(name)) << name;
}

void TestCatalogue::numbersRunWithoutGap()
{
    QFETCH(QString, version);
    // The hand's number, a full stop, one space and a name that starts with no blank.
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]*)\\. (\\S.*)$"));
    const QStringList hands = Catalogue::handList(version);
    QVERIFY(!hands.isEmpty());
    for (int row = 0; row < hands.size(); ++row) {
        const QRegularExpressionMatch match = pattern.match(hands.at(row));
        QVERIFY2(match.hasMatch(), qPrintable(hands.at(row)));
        QCOMPARE(match.captured(1).toInt(), row + 1);
    }
}

void TestCatalogue::listTexts_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    for (const HandLines::Version &version : HandLines::versions()) {
        for (int row = 0; row < version.count(); ++row)
            QTest::addRow("%s row %d", qPrintable(version.name), row) << version.name << row << version.rows.at(row);
    }
}

void TestCatalogue::listTexts()
{
    QFETCH(QString, version);
    QFETCH(int, row);
    QFETCH(QString, text);
    const QStringList hands = Catalogue::handList(version);
    QVERIFY(row < hands.size());
    QCOMPARE(hands.at(row), text);
}

// Names next to a version's own: another case, a blank before or after it, a part of it, and a hand count
// standing as a name where no version has that name.
void TestCatalogue::unknownVersionHasNoHands_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    const QStringList names = HandLines::names();
    for (const HandLines::Version &version : HandLines::versions()) {
        const QString &name = version.name;
        const std::pair<const char *, QString> near[] = {
            {"lower case", name.toLower()},
            {"upper case", name.toUpper()},
            {"trailing blank", name + QLatin1Char(' ')},
            {"leading blank", QLatin1Char(' ') + name},
            {"first word", name.section(QLatin1Char(' '), 0, 0)},
            {"hand count only", QStringLiteral("%1 Hand").arg(version.count())},
        };
        for (const auto &[what, text] : near) {
            if (!names.contains(text))
                QTest::addRow("%s: %s", qPrintable(name), what) << text;
        }
    }
}

void TestCatalogue::unknownVersionHasNoHands()
{
    QFETCH(QString, name);
    QCOMPARE(Catalogue::versionIndex(name), std::nullopt);
    QVERIFY(Catalogue::handList(name).isEmpty());
    QCOMPARE(Catalogue::directions(name, 0), std::nullopt);
    QCOMPARE(Catalogue::handText(name, 0), std::nullopt);
}

void TestCatalogue::rowsOutsideAVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("row");
    const HandLines::Version largest = HandLines::largest();
    for (const HandLines::Version &version : HandLines::versions()) {
        const QByteArray name = version.name.toUtf8();
        QTest::addRow("%s, no selection", name.constData()) << version.name << -1;
        QTest::addRow("%s, one past the last", name.constData()) << version.name << version.count();
        QTest::addRow("%s, far below", name.constData()) << version.name << -100000;
        if (version.count() < largest.count())
            QTest::addRow("%s, a row of %s", name.constData(), qPrintable(largest.name))
                << version.name << largest.count() - 1;
    }
}

void TestCatalogue::rowsOutsideAVersion()
{
    QFETCH(QString, version);
    QFETCH(int, row);
    QCOMPARE(Catalogue::directions(version, row), std::nullopt);
    QCOMPARE(Catalogue::handText(version, row), std::nullopt);
}

// Every hand text as the file has it, character for character: the single space after "9. Nil" of "15 Hand",
// "Each Player" against "Each player", "bids 2,the rest", "noone", "bid must bid", two spaces inside a text.
void TestCatalogue::handTexts_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    for (const HandLines::Version &version : HandLines::versions()) {
        for (int row = 0; row < version.count(); ++row)
            QTest::addRow("%s row %d", qPrintable(version.name), row) << version.name << row << version.line(row);
    }
}

void TestCatalogue::handTexts()
{
    QFETCH(QString, version);
    QFETCH(int, row);
    QFETCH(QString, text);
    const std::optional<QString> copied = Catalogue::handText(version, row);
    QVERIFY(copied.has_value());
    QCOMPARE(*copied, text);
}

void TestCatalogue::directionsCoverEveryHand_data()
{
    numbersRunWithoutGap_data();
}

void TestCatalogue::directionsCoverEveryHand()
{
    QFETCH(QString, version);
    const QStringList hands = Catalogue::handList(version);
    for (int row = 0; row < hands.size(); ++row) {
        const std::optional<QString> directions = Catalogue::directions(version, row);
        QVERIFY2(directions.has_value(), qPrintable(hands.at(row)));
        QVERIFY(directions->size() > 3);
        // One line, the three pieces joined as they are.
        const std::optional<QString> text = Catalogue::handText(version, row);
        QVERIFY(text.has_value());
        QCOMPARE(*text, QStringLiteral("Hand ") + hands.at(row) + *directions);
        QVERIFY(!text->contains(QLatin1Char('\n')) && !text->contains(QLatin1Char('\r')));
    }
    QCOMPARE(Catalogue::directions(version, int(hands.size())), std::nullopt);
}

// Every directions text starts with the full stop and two spaces before the rule, but one: the file has exactly
// one other, and the catalogue has the same one.
void TestCatalogue::onlyOneDirectionsTextHasASingleSpace()
{
    const auto twoSpaces = [](const QString &directions) {
        return directions.startsWith(QStringLiteral(".  ")) && directions.at(3) != QLatin1Char(' ');
    };
    QStringList others;
    QStringList expected;
    for (const HandLines::Version &version : HandLines::versions()) {
        for (int row = 0; row < version.count(); ++row) {
            const QString directions = Catalogue::directions(version.name, row).value_or(QString());
            if (!twoSpaces(directions))
                others << QStringLiteral("%1 row %2: %3").arg(version.name).arg(row).arg(directions);
            if (!twoSpaces(version.directions(row)))
                expected << QStringLiteral("%1 row %2: %3").arg(version.name).arg(row).arg(version.directions(row));
        }
    }
    QCOMPARE(expected.size(), 1);
    QCOMPARE(others, expected);
}

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
