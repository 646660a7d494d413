#include "catalogue/logic/Catalogue.h"

#include <QRegularExpression>
#include <QTest>

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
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

void TestCatalogue::versionsInOrder()
{
    const QStringList expected{QStringLiteral("12 Hand"), QStringLiteral("15 Hand"), QStringLiteral("22 Hand"),
                               QStringLiteral("45 Hand"), QStringLiteral("Tournament (10 Hand)")};
    const QList<int> counts{12, 15, 22, 45, 10};
    QCOMPARE(Catalogue::versionNames(), expected);
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(Catalogue::versionIndex(expected.at(i)), std::optional<int>(i));
        QCOMPARE(Catalogue::handList(expected.at(i)).size(), counts.at(i));
    }
}

void TestCatalogue::numbersRunWithoutGap_data()
{
    QTest::addColumn<QString>("version");
    for (const QString &name : Catalogue::versionNames())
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
    QTest::newRow("12 first") << "12 Hand" << 0 << "1. Regular";
    QTest::newRow("12 row 9 kept in order") << "12 Hand" << 9 << "10. Bag 'em Pard";
    QTest::newRow("12 last") << "12 Hand" << 11 << "12. Copy Cat";
    QTest::newRow("15 last") << "15 Hand" << 14 << "15. Progressive";
    QTest::newRow("22 first Double Nil") << "22 Hand" << 4 << "5. Double Nil";
    QTest::newRow("22 second Double Nil") << "22 Hand" << 9 << "10. Double Nil";
    QTest::newRow("22 Back Seat") << "22 Hand" << 15 << "16. Back Seat";
    QTest::newRow("22 last") << "22 Hand" << 21 << "22. 2 of Duruvi";
    QTest::newRow("45 first Double Nil") << "45 Hand" << 4 << "5. Double Nil";
    QTest::newRow("45 second Double Nil") << "45 Hand" << 9 << "10. Double Nil";
    QTest::newRow("45 Backseat") << "45 Hand" << 15 << "16. Backseat / Reflections";
    QTest::newRow("45 last") << "45 Hand" << 44 << "45. Winner takes it ALL";
    QTest::newRow("Tournament Kiss of Death") << "Tournament (10 Hand)" << 5 << "6. Kiss of Death";
    QTest::newRow("Tournament last") << "Tournament (10 Hand)" << 9 << "10. Chaos";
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

void TestCatalogue::unknownVersionHasNoHands_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("lower case") << "12 hand";
    QTest::newRow("upper case") << "45 HAND";
    QTest::newRow("trailing blank") << "22 Hand ";
    QTest::newRow("leading blank") << " 15 Hand";
    QTest::newRow("part of a name") << "Tournament";
    QTest::newRow("hand count only") << "10 Hand";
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
    QTest::newRow("no selection") << "12 Hand" << -1;
    QTest::newRow("one past 12") << "12 Hand" << 12;
    QTest::newRow("row 12 of 45 exists elsewhere") << "Tournament (10 Hand)" << 12;
    QTest::newRow("one past 45") << "45 Hand" << 45;
    QTest::newRow("far below") << "22 Hand" << -100000;
}

void TestCatalogue::rowsOutsideAVersion()
{
    QFETCH(QString, version);
    QFETCH(int, row);
    QCOMPARE(Catalogue::directions(version, row), std::nullopt);
    QCOMPARE(Catalogue::handText(version, row), std::nullopt);
}

void TestCatalogue::handTexts_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    for (const QString &name : Catalogue::versionNames())
        QTest::addRow("%s row 0", qPrintable(name)) << name << 0 << "Hand 1. Regular.  Bid and play normally.";
    QTest::newRow("15 row 8, single space") << "15 Hand" << 8 << "Hand 9. Nil. All players must bid regular nil.";
    QTest::newRow("45 row 44") << "45 Hand" << 44
                               << "Hand 45. Winner takes it ALL.  First bidder bids 13, the rest must bid Double Nil.";
    QTest::newRow("12 row 1") << "12 Hand" << 1 << "Hand 2. Mirrors.  Bid the number of spades in your hand.";
    QTest::newRow("15 row 1") << "15 Hand" << 1 << "Hand 2. Mirrors.  Bid only the number of spades in your hand.";
    QTest::newRow("22 row 4") << "22 Hand" << 4
                              << "Hand 5. Double Nil.  One person per team must bid double nil.  You may discuss the "
                                 "bid.";
    QTest::newRow("22 row 9") << "22 Hand" << 9 << "Hand 10. Double Nil.  Everyone must bid Double Nil.";
    QTest::newRow("12 row 4, two spaces inside")
        << "12 Hand" << 4
        << "Hand 5. Pressure.  Bid and play regular EXCEPT...  trump MUST be played when you run out of a suit.";
    QTest::newRow("12 row 9, player") << "12 Hand" << 9 << "Hand 10. Bag 'em Pard.  Each player bids one.";
    QTest::newRow("15 row 7, Player") << "15 Hand" << 7 << "Hand 8. Bag 'em Pard.  Each Player bids one.";
    QTest::newRow("45 row 13, no space after comma")
        << "45 Hand" << 13 << "Hand 14. 2 of Duruvi.  Player with the 2 of spades bids 2,the rest bid normally.";
    QTest::newRow("45 row 41, bid must bid")
        << "45 Hand" << 41
        << "Hand 42. Laugher.  Players with a one-eyed Jack bid must bid nil, other bid their spades.  (One-eyed "
           "Jacks are hearts and spades)";
    QTest::newRow("45 row 42, noone")
        << "45 Hand" << 42
        << "Hand 43. Vice.  First three bidders bid regular (noone may bid 1), last bidder must make total bid equal "
           "14.  You CAN'T break spades until that is all you have left in your hand.";
    QTest::newRow("22 row 19 Niner") << "22 Hand" << 19
                                     << "Hand 20. Niner.  Whoever has the 9 of spades bids 9, the rest must bid Nil.";
    QTest::newRow("45 row 19 Niner") << "45 Hand" << 19
                                     << "Hand 20. Niner.  Player who holds the 9 of spades must bid Nil, others bid "
                                        "normally.";
    QTest::newRow("Tournament last") << "Tournament (10 Hand)" << 9
                                     << "Hand 10. Chaos.  First bidder bids their clubs, second bidder bids their "
                                        "diamonds, third bidder bids their hearts and last bidder bids their spades.";
}

void TestCatalogue::handTexts()
{
    QFETCH(QString, version);
    QFETCH(int, row);
    QFETCH(QString, text);
    QCOMPARE(Catalogue::handText(version, row), std::optional<QString>(text));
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

void TestCatalogue::onlyOneDirectionsTextHasASingleSpace()
{
    QStringList others;
    for (const QString &version : Catalogue::versionNames()) {
        const qsizetype count = Catalogue::handList(version).size();
        for (int row = 0; row < count; ++row) {
            const QString directions = Catalogue::directions(version, row).value_or(QString());
            const bool twoSpaces = directions.startsWith(QStringLiteral(".  ")) && directions.at(3) != QLatin1Char(' ');
            if (!twoSpaces)
                others << QStringLiteral("%1 row %2: %3").arg(version).arg(row).arg(directions);
        }
    }
    QCOMPARE(others, QStringList{QStringLiteral("15 Hand row 8: . All players must bid regular nil.")});
}

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
