#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

// The two options every desktop program answers, read before the application object exists, so that they
// need no display.
namespace CommandLine {

// How the system the program runs on writes command lines and text.
enum class Conventions {
    // --help (-h) and --version (-v); lines end with LF.
    Unix,
    // The same, and /? and -? for the help, as Windows programs read them; lines end with CR LF, as Windows
    // text files and consoles have them.
    Windows,
};

// The conventions of the system this program is built for.
inline constexpr Conventions nativeConventions =
#ifdef Q_OS_WIN
    Conventions::Windows;
#else
    Conventions::Unix;
#endif

// Answers --help and --version from the program's arguments, its own name first, by writing the help text or
// the line "Bidtally <version>" to out. Every other argument is left alone: Qt reads its own (-platform,
// -display, -style, ...) when the application object is made, and the program ignores the rest. Returns the
// exit code when the program should end now, nothing when it should start as usual.
std::optional<int> answer(const QStringList &arguments, QTextStream &out, Conventions conventions = nativeConventions);

// The same for main's arguments, written to standard output. On Windows, where a program with windows has no
// console of its own: to where its output was sent (a file or a pipe), else to the console it was typed in
// (on lines of its own, the shell's prompt given back afterwards), else into a message box.
std::optional<int> answer(int argc, char *argv[]);

} // namespace CommandLine
