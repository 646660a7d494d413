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

namespace {

// Windows programs answer "/?" with their help. Read as the parser's "-?", up to the end of the options ("--").
QStringList withWindowsHelp(QStringList arguments)
{
    for (qsizetype i = 1; i < arguments.size() && arguments.at(i) != QLatin1String("--"); ++i) {
        if (arguments.at(i) == QLatin1String("/?"))
            arguments[i] = QStringLiteral("-?");
    }
    return arguments;
}

QString answerText(const QStringList &arguments, Conventions conventions, bool &answered)
{
    const bool windows = conventions == Conventions::Windows;
    QCommandLineParser parser;
    // Qt's own options are single-dash words: "-reverse" must stay one unknown option, not -r -e -v ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Lists the Vorn Duruvi versions, and tallies game scores."));
    // Qt's own help option would also offer --help-all, whose list of Qt's options needs the application
    // object; this one is the same without it.
    QStringList helpNames{QStringLiteral("h"), QStringLiteral("help")};
    if (windows)
        helpNames.prepend(QStringLiteral("?"));
    const QCommandLineOption help(
        helpNames, QCoreApplication::translate("QCommandLineParser", "Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // Unknown options and stray arguments are no error: parse() keeps what it recognised, whatever else it met.
    parser.parse(windows ? withWindowsHelp(arguments) : arguments);

    answered = true;
    if (parser.isSet(version))
        return QString::fromUtf8(BuildInfo::applicationName) + u' ' + QString::fromUtf8(BuildInfo::versionString) +
               u'\n';
    if (parser.isSet(help)) {
        // The usage line names the program as it was called; without an application object the parser
        // cannot know that name.
        const QString text = parser.helpText();
        QString called = arguments.value(0);
        if (windows)
            called.replace(u'\\', u'/');
        QString name = QFileInfo(called).fileName();
        // Windows users call the program without its ".exe".
        if (windows && name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
            name.chop(4);
        return QStringLiteral("Usage: %1 [options]").arg(name.isEmpty() ? QStringLiteral("bidtally") : name) +
               text.mid(text.indexOf(u'\n'));
    }
    answered = false;
    return {};
}

} // namespace

std::optional<int> answer(const QStringList &arguments, QTextStream &out, Conventions conventions)
{
    bool answered = false;
    QString text = answerText(arguments, conventions, answered);
    if (!answered)
        return std::nullopt;
    if (conventions == Conventions::Windows)
        text.replace(u'\n', QLatin1String("\r\n"));
    out << text;
    return 0;
}

#ifdef Q_OS_WIN
namespace {

bool isHandle(HANDLE handle)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// An Enter typed into the console: the shell reads an empty command and shows its prompt again.
void pressEnter()
{
    const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    if (!isHandle(input))
        return;
    INPUT_RECORD keys[2] = {};
    for (int i = 0; i < 2; ++i) {
        keys[i].EventType = KEY_EVENT;
        KEY_EVENT_RECORD &key = keys[i].Event.KeyEvent;
        key.bKeyDown = i == 0;
        key.wRepeatCount = 1;
        key.wVirtualKeyCode = VK_RETURN;
        key.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC));
        key.uChar.UnicodeChar = L'\r';
    }
    DWORD written = 0;
    WriteConsoleInputW(input, keys, 2, &written);
    CloseHandle(input);
}

// A shell at its prompt (cmd.exe, PowerShell) does not wait for a program with windows: by the time the answer
// comes, the prompt stands on the last line, the cursor after it. The answer then starts on a line of its own,
// and the shell is given an Enter to show its prompt again below it. A shell that waits (a batch file) has its
// cursor at the start of a line: the answer is written there, and nothing is typed for it.
void writeToConsole(HANDLE console, const QString &text)
{
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    const bool afterPrompt = GetConsoleScreenBufferInfo(console, &screen) && screen.dwCursorPosition.X > 0;
    QString shown = text;
    if (afterPrompt) {
        shown.prepend(QLatin1String("\r\n"));
        // The Enter's own echo ends the last line.
        if (shown.endsWith(QLatin1String("\r\n")))
            shown.chop(2);
    }
    DWORD written = 0;
    WriteConsoleW(console, reinterpret_cast<const wchar_t *>(shown.utf16()), static_cast<DWORD>(shown.size()), &written,
                  nullptr);
    if (afterPrompt)
        pressEnter();
}

// A Windows program with windows has no console of its own. As such programs do, the answer goes where the
// standard output was sent (a pipe or a file, as UTF-8), else to the console the program was typed in, else
// into a message box.
void deliver(const QString &text)
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (isHandle(output) && GetConsoleMode(output, &mode)) {
        writeToConsole(output, text);
        return;
    }
    if (isHandle(output) && GetFileType(output) != FILE_TYPE_UNKNOWN) {
        const QByteArray bytes = text.toUtf8();
        DWORD written = 0;
        WriteFile(output, bytes.constData(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        return;
    }
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING, 0, nullptr);
        if (isHandle(console)) {
            writeToConsole(console, text);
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
    // With no arguments (the page's program never has any) there is nothing to answer, and the parser, whose first
    // use costs the page's start some milliseconds, is not made.
    if (argc <= 1)
        return std::nullopt;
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
