#include "app/CommandLine.h"

#include "BuildInfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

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
        QString name = QFileInfo(arguments.value(0)).fileName();
#ifdef Q_OS_WIN
        // Windows users call the program without its ".exe".
        if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
            name.chop(4);
#endif
        out << QStringLiteral("Usage: %1 [options]").arg(name.isEmpty() ? QStringLiteral("bidtally") : name)
            << QStringView(text).mid(text.indexOf(u'\n'));
        return 0;
    }
    return std::nullopt;
}

#ifdef Q_OS_WIN
namespace {

// A Windows GUI program has no console of its own. As such programs do, the answer goes where the standard
// output was sent (a pipe or a file), else to the console the program was started from, else into a message box.
void deliver(const QString &text)
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output != nullptr && output != INVALID_HANDLE_VALUE && GetFileType(output) != FILE_TYPE_UNKNOWN) {
        const QByteArray bytes = text.toUtf8();
        DWORD written = 0;
        WriteFile(output, bytes.constData(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        return;
    }
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) {
            // The shell has shown its prompt already: the answer starts on a line of its own.
            const QString line = u'\n' + text;
            DWORD written = 0;
            WriteConsoleW(console, reinterpret_cast<const wchar_t *>(line.utf16()), static_cast<DWORD>(line.size()),
                          &written, nullptr);
            CloseHandle(console);
            FreeConsole();
            return;
        }
        FreeConsole();
    }
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.trimmed().utf16()),
                reinterpret_cast<const wchar_t *>(QString::fromUtf8(BuildInfo::applicationName).utf16()),
                MB_OK | MB_ICONINFORMATION);
}

} // namespace
#endif

std::optional<int> answer(int argc, char *argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
#ifdef Q_OS_WIN
    QString text;
    QTextStream out(&text);
    const std::optional<int> exitCode = answer(arguments, out);
    out.flush();
    if (exitCode)
        deliver(text);
    return exitCode;
#else
    QTextStream out(stdout);
    return answer(arguments, out);
#endif
}

} // namespace CommandLine
