#include "BuildInfo.h"
#include "app/CommandLine.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextStream>

#include <optional>

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void answered_data();
    void answered();
    void leftToTheProgram_data();
    void leftToTheProgram();
    void helpNamesTheProgramAsCalled_data();
    void helpNamesTheProgramAsCalled();
};

namespace {

struct Answer {
    std::optional<int> exitCode;
    QString output;
};

Answer answerTo(const QStringList &arguments)
{
    QString output;
    QTextStream out(&output);
    const std::optional<int> exitCode = CommandLine::answer(arguments, out);
    out.flush();
    return {exitCode, output};
}

QString versionLine()
{
    return QStringLiteral("Bidtally %1\n").arg(QString::fromUtf8(BuildInfo::versionString));
}

enum class Text { Version, Help };

} // namespace

Q_DECLARE_METATYPE(Text)

void TestCommandLine::answered_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Text>("text");

    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << Text::Version;
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << Text::Version;
    QTest::newRow("-version, a single-dash word") << QStringList{QStringLiteral("-version")} << Text::Version;
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << Text::Help;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << Text::Help;
    QTest::newRow("after an unknown option")
        << QStringList{QStringLiteral("--frobnicate"), QStringLiteral("--version")} << Text::Version;
    QTest::newRow("after Qt's own options") << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                                           QStringLiteral("-reverse"), QStringLiteral("--help")}
                                            << Text::Help;
    QTest::newRow("the version wins over the help")
        << QStringList{QStringLiteral("--help"), QStringLiteral("--version")} << Text::Version;
}

void TestCommandLine::answered()
{
    QFETCH(QStringList, arguments);
    QFETCH(Text, text);

    const Answer answer = answerTo(QStringList{QStringLiteral("/usr/bin/bidtally")} + arguments);
    QCOMPARE(answer.exitCode, std::optional<int>(0));
    if (text == Text::Version) {
        QCOMPARE(answer.output, versionLine());
        QVERIFY2(QRegularExpression(QStringLiteral("^Bidtally [0-9]+\\.[0-9]+\\.[0-9]+\\n$"))
                     .match(answer.output)
                     .hasMatch(),
                 qPrintable(answer.output));
    } else {
        const QStringList lines = answer.output.split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("Usage: bidtally [options]"));
        QCOMPARE(lines.value(1), QStringLiteral("Lists the Vorn Duruvi versions, and tallies game scores."));
        QVERIFY2(answer.output.contains(QStringLiteral("\n  -h, --help ")), qPrintable(answer.output));
        QVERIFY2(answer.output.contains(QStringLiteral("\n  -v, --version ")), qPrintable(answer.output));
        // Only what is answered is offered: Qt's --help-all needs the application object.
        QVERIFY2(!answer.output.contains(QStringLiteral("help-all")), qPrintable(answer.output));
        QVERIFY(answer.output.endsWith(u'\n'));
    }
}

void TestCommandLine::leftToTheProgram_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("none") << QStringList{};
    QTest::newRow("an unknown long option") << QStringList{QStringLiteral("--frobnicate")};
    QTest::newRow("an unknown option with a value") << QStringList{QStringLiteral("--size=12")};
    QTest::newRow("a file name") << QStringList{QStringLiteral("scores.txt")};
    // Qt reads these when the application object is made; -reverse read as short options one letter at a time
    // would hold -v.
    QTest::newRow("-reverse") << QStringList{QStringLiteral("-reverse")};
    QTest::newRow("-platform offscreen") << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")};
    QTest::newRow("-display :0") << QStringList{QStringLiteral("-display"), QStringLiteral(":0")};
    QTest::newRow("-style windows") << QStringList{QStringLiteral("-style"), QStringLiteral("windows")};
    QTest::newRow("-session") << QStringList{QStringLiteral("-session"), QStringLiteral("1a2b")};
    QTest::newRow("after the end of the options")
        << QStringList{QStringLiteral("--"), QStringLiteral("--version"), QStringLiteral("--help")};
    QTest::newRow("--help-all") << QStringList{QStringLiteral("--help-all")};
}

void TestCommandLine::leftToTheProgram()
{
    QFETCH(QStringList, arguments);

    const Answer answer = answerTo(QStringList{QStringLiteral("bidtally")} + arguments);
    QCOMPARE(answer.exitCode, std::nullopt);
    QCOMPARE(answer.output, QString());
}

void TestCommandLine::helpNamesTheProgramAsCalled_data()
{
    QTest::addColumn<QString>("called");
    QTest::addColumn<QString>("usage");

    QTest::newRow("by its path") << QStringLiteral("/opt/games/bin/bidtally-1.1") << QStringLiteral("bidtally-1.1");
    QTest::newRow("by its name") << QStringLiteral("bidtally") << QStringLiteral("bidtally");
    QTest::newRow("with no name") << QString() << QStringLiteral("bidtally");
}

void TestCommandLine::helpNamesTheProgramAsCalled()
{
    QFETCH(QString, called);
    QFETCH(QString, usage);

    const Answer answer = answerTo({called, QStringLiteral("--help")});
    QCOMPARE(answer.output.section(u'\n', 0, 0), QStringLiteral("Usage: %1 [options]").arg(usage));
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
