/*
 * Checks CommandLine::answer against tables of argument lists, under both the Unix and the Windows
 * conventions. Each data slot fills rows, and its test slot puts a program name in front of the
 * row's arguments and passes them through answerTo, which collects the exit code and the text
 * written. Arguments that ask for the version or the help must give exit code 0 and the text;
 * others must give no exit code and no text. Two further tables cover the program name in the
 * usage line and the line endings.
 */
#include "BuildInfo.h"
#include "app/CommandLine.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextStream>

#include <optional>

using CommandLine::Conventions;

// Qt Test runs a slot once for each row added by the slot of the same name plus _data, so the two
// names must change together.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void answered_data();
    void answered();
    void leftToTheProgram_data();
    void leftToTheProgram();
    void helpNamesTheProgramAsCalled_data();
    void helpNamesTheProgramAsCalled();
    void lineEndings_data();
    void lineEndings();
};

namespace {

// An empty exitCode means the arguments were left to the program, which is different from an exit
// code of 0.
struct Answer {
    std::optional<int> exitCode;
    QString output;
};

// The first argument is the program's name, as in argv; callers must supply it.
Answer answerTo(const QStringList &arguments, Conventions conventions)
{
    QString output;
    QTextStream out(&output);
    const std::optional<int> exitCode = CommandLine::answer(arguments, out, conventions);
    out.flush();
    return {exitCode, output};
}

// Built from BuildInfo, so a new version number needs no change here.
QString versionLine()
{
    return QStringLiteral("%1 %2\n").arg(QString::fromUtf8(BuildInfo::applicationName),
                                         QString::fromUtf8(BuildInfo::versionString));
}

enum class Text { Version, Help };

// Both systems' rows, named after their system.
void bothSystems(const char *name, const QStringList &arguments)
{
    // The values are streamed in the order of the columns: arguments, then conventions. A table
    // with further columns can't use this function.
    for (const auto &[system, conventions] :
         {std::pair{"Unix", Conventions::Unix}, std::pair{"Windows", Conventions::Windows}})
        QTest::addRow("%s: %s", system, name) << arguments << conventions;
}

} // namespace

// Both enums travel through data columns and QFETCH as meta types. The macros specialise a Qt
// template, so they must stand at global scope.
Q_DECLARE_METATYPE(Text)
Q_DECLARE_METATYPE(Conventions)

void TestCommandLine::answered_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Conventions>("conventions");
    QTest::addColumn<Text>("text");

    // As bothSystems, with the expected text as a third value.
    const auto both = [](const char *name, const QStringList &arguments, Text text) {
        for (const auto &[system, conventions] :
             {std::pair{"Unix", Conventions::Unix}, std::pair{"Windows", Conventions::Windows}})
            QTest::addRow("%s: %s", system, name) << arguments << conventions << text;
    };
    both("--version", {QStringLiteral("--version")}, Text::Version);
    both("-v", {QStringLiteral("-v")}, Text::Version);
    // Answered as --version is, while -reverse, which also has a v in it, is left to the program.
    both("-version, a single-dash word", {QStringLiteral("-version")}, Text::Version);
    both("--help", {QStringLiteral("--help")}, Text::Help);
    both("-h", {QStringLiteral("-h")}, Text::Help);
    // An unknown word doesn't stop the search: alone it is left to the program, but a later
    // --version still counts.
    both("after an unknown option", {QStringLiteral("--frobnicate"), QStringLiteral("--version")}, Text::Version);
    // Help is also the proof that -reverse isn't taken apart: a -v found in it would win over
    // --help and give the version.
    both("after Qt's own options",
         {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse"),
          QStringLiteral("--help")},
         Text::Help);
    // The help stands first here, so the version wins by rank and not by position.
    both("the version wins over the help", {QStringLiteral("--help"), QStringLiteral("--version")}, Text::Version);
    // Windows' own ways to ask for help.
    QTest::newRow("Windows: /?") << QStringList{QStringLiteral("/?")} << Conventions::Windows << Text::Help;
    QTest::newRow("Windows: -?") << QStringList{QStringLiteral("-?")} << Conventions::Windows << Text::Help;
    QTest::newRow("Windows: /? after a file name")
        << QStringList{QStringLiteral("scores.txt"), QStringLiteral("/?")} << Conventions::Windows << Text::Help;
    QTest::newRow("Windows: the version wins over /?")
        << QStringList{QStringLiteral("/?"), QStringLiteral("-v")} << Conventions::Windows << Text::Version;
}

void TestCommandLine::answered()
{
    QFETCH(QStringList, arguments);
    QFETCH(Conventions, conventions);
    QFETCH(Text, text);

    // The path has forward slashes under both conventions, and the usage line must still say just
    // "bidtally".
    const Answer answer = answerTo(QStringList{QStringLiteral("/usr/bin/bidtally")} + arguments, conventions);
    QCOMPARE(answer.exitCode, std::optional<int>(0));
    // Line endings are lineEndings()'s: here the text itself.
    const QString output = QString(answer.output).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text == Text::Version) {
        QCOMPARE(output, versionLine());
        // The comparison above takes both sides from BuildInfo and can't notice a wrong value
        // there. This pins the name and three numbers, as in "Bidtally 1.2.3".
        QVERIFY2(QRegularExpression(QStringLiteral("^Bidtally [0-9]+\\.[0-9]+\\.[0-9]+\\n$")).match(output).hasMatch(),
                 qPrintable(output));
    } else {
        const QStringList lines = output.split(u'\n');
        // value() gives an empty string for a missing line, so a short output fails the comparison
        // instead of reading out of range.
        QCOMPARE(lines.value(0), QStringLiteral("Usage: bidtally [options]"));
        QCOMPARE(lines.value(1), QStringLiteral("Lists the Vorn Duruvi versions, and tallies game scores."));
        // Windows programs list their /? as well.
        const QString helpLine = conventions == Conventions::Windows ? QStringLiteral("\n  -?, -h, --help ")
                                                                     : QStringLiteral("\n  -h, --help ");
        // The leading line break and blanks tie the match to the start of the line, so "-?, -h,
        // --help" offered on Unix fails too.
        QVERIFY2(output.contains(helpLine), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("\n  -v, --version ")), qPrintable(output));
        // Only what is answered is offered: Qt's --help-all needs the application object.
        QVERIFY2(!output.contains(QStringLiteral("help-all")), qPrintable(output));
        QVERIFY(output.endsWith(u'\n'));
    }
}

void TestCommandLine::leftToTheProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Conventions>("conventions");

    bothSystems("none", {});
    bothSystems("an unknown long option", {QStringLiteral("--frobnicate")});
    bothSystems("an unknown option with a value", {QStringLiteral("--size=12")});
    bothSystems("a file name", {QStringLiteral("scores.txt")});
    // Qt reads these when the application object is made; -reverse read as short options one letter at a time
    // would hold -v.
    bothSystems("-reverse", {QStringLiteral("-reverse")});
    bothSystems("-platform offscreen", {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    bothSystems("-display :0", {QStringLiteral("-display"), QStringLiteral(":0")});
    bothSystems("-style windows", {QStringLiteral("-style"), QStringLiteral("windows")});
    bothSystems("-session", {QStringLiteral("-session"), QStringLiteral("1a2b")});
    // Words after "--" are no options, so even /? under the Windows conventions goes unanswered.
    bothSystems("after the end of the options",
                {QStringLiteral("--"), QStringLiteral("--version"), QStringLiteral("--help"), QStringLiteral("/?")});
    // Starts with --help, but the beginning of a word isn't enough.
    bothSystems("--help-all", {QStringLiteral("--help-all")});
    bothSystems("/? inside a word", {QStringLiteral("/?x"), QStringLiteral("a/?")});
    // On Unix "/?" is a path (a file named "?" at the root), and "-?" no option of the program's.
    QTest::newRow("Unix: /?") << QStringList{QStringLiteral("/?")} << Conventions::Unix;
    QTest::newRow("Unix: -?") << QStringList{QStringLiteral("-?")} << Conventions::Unix;
}

void TestCommandLine::leftToTheProgram()
{
    QFETCH(QStringList, arguments);
    QFETCH(Conventions, conventions);

    const Answer answer = answerTo(QStringList{QStringLiteral("bidtally")} + arguments, conventions);
    QCOMPARE(answer.exitCode, std::nullopt);
    // Nothing may be written either; a null QString compares equal to an empty one.
    QCOMPARE(answer.output, QString());
}

void TestCommandLine::helpNamesTheProgramAsCalled_data()
{
    QTest::addColumn<QString>("called");
    QTest::addColumn<Conventions>("conventions");
    QTest::addColumn<QString>("usage");

    // Only the directories go: the ".1" at the end isn't cut off as a file extension.
    QTest::newRow("by its path") << QStringLiteral("/opt/games/bin/bidtally-1.1") << Conventions::Unix
                                 << QStringLiteral("bidtally-1.1");
    QTest::newRow("by its name") << QStringLiteral("bidtally") << Conventions::Unix << QStringLiteral("bidtally");
    // An empty first argument falls back to "bidtally".
    QTest::newRow("with no name") << QString() << Conventions::Unix << QStringLiteral("bidtally");
    QTest::newRow("a name ending in .exe on Unix")
        << QStringLiteral("/usr/bin/bidtally.exe") << Conventions::Unix << QStringLiteral("bidtally.exe");
    QTest::newRow("Windows: by its path, without .exe") << QStringLiteral("C:\\Program Files\\Bidtally\\bidtally.exe")
                                                        << Conventions::Windows << QStringLiteral("bidtally");
    // The extension is matched in either case, while the rest of the name keeps its capitals.
    QTest::newRow("Windows: .exe in capitals")
        << QStringLiteral("C:\\GAMES\\BIDTALLY.EXE") << Conventions::Windows << QStringLiteral("BIDTALLY");
    QTest::newRow("Windows: typed without .exe")
        << QStringLiteral("bidtally") << Conventions::Windows << QStringLiteral("bidtally");
    QTest::newRow("Windows: with no name") << QString() << Conventions::Windows << QStringLiteral("bidtally");
}

void TestCommandLine::helpNamesTheProgramAsCalled()
{
    QFETCH(QString, called);
    QFETCH(Conventions, conventions);
    QFETCH(QString, usage);

    const Answer answer = answerTo({called, QStringLiteral("--help")}, conventions);
    // Takes the first line under either convention. Without the optional \r, a Windows line would
    // keep its CR and never match.
    QCOMPARE(answer.output.section(QRegularExpression(QStringLiteral("\r?\n")), 0, 0),
             QStringLiteral("Usage: %1 [options]").arg(usage));
}

void TestCommandLine::lineEndings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Conventions>("conventions");

    bothSystems("--version", {QStringLiteral("--version")});
    bothSystems("--help", {QStringLiteral("--help")});
}

// Every line of an answer ends as the system's text files do: CR LF on Windows (Notepad, type, more and
// findstr read it so), LF elsewhere; no line is left without its end.
void TestCommandLine::lineEndings()
{
    QFETCH(QStringList, arguments);
    QFETCH(Conventions, conventions);

    const QString output = answerTo(QStringList{QStringLiteral("bidtally")} + arguments, conventions).output;
    const QString ending = conventions == Conventions::Windows ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QVERIFY2(output.endsWith(ending), qPrintable(output));
    // A text that ends properly leaves an empty last piece: "a\r\nb\r\n" gives "a", "b" and "",
    // hence at least two pieces.
    const QStringList lines = output.split(ending);
    QVERIFY2(lines.size() >= 2, qPrintable(output));
    // A wrong ending doesn't split, so it stays inside a piece: on Windows "a\nb\r\n" gives
    // "a\nb", and on Unix "a\r\n" gives "a\r".
    for (const QString &line : lines)
        QVERIFY2(!line.contains(u'\r') && !line.contains(u'\n'),
                 qPrintable(QStringLiteral("%1 in %2").arg(line, output)));
}

// Runs without an application object, so the answers must not depend on one.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
