#include "app/CommandLine.h"

#include "BuildInfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace CommandLine {

std::optional<int> answer(const QStringList &arguments, QTextStream &out)
{
    QCommandLineParser parser;
    // Qt's own options are single-dash words: "-reverse" must stay one unknown option, not -r -e -v ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Lists the Vorn Duruvi versions, and tallies game scores."));
    // Qt's own help option would also offer --help-all, whose list of Qt's options needs the application
    // object; this one is the same without it.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("QCommandLineParser", "Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // Unknown options and stray arguments are no error: parse() keeps what it recognised, whatever else it met.
    parser.parse(arguments);

    if (parser.isSet(version)) {
        out << QString::fromUtf8(BuildInfo::applicationName) << ' ' << QString::fromUtf8(BuildInfo::versionString)
            << '\n';
        return 0;
    }
    if (parser.isSet(help)) {
        // The usage line names the program as it was called; without an application object the parser
        // cannot know that name.
        const QString text = parser.helpText();
        const QString name = QFileInfo(arguments.value(0)).fileName();
        out << QStringLiteral("Usage: %1 [options]").arg(name.isEmpty() ? QStringLiteral("bidtally") : name)
            << QStringView(text).mid(text.indexOf(u'\n'));
        return 0;
    }
    return std::nullopt;
}

std::optional<int> answer(int argc, char *argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    return answer(arguments, out);
}

} // namespace CommandLine
