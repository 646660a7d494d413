#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

// The two options every desktop program answers, read before the application object exists, so that they
// need no display.
namespace CommandLine {

// Answers --help (-h) and --version (-v) from the program's arguments, its own name first, by writing the
// help text or the line "Bidtally <version>" to out. Every other argument is left alone: Qt reads its own
// (-platform, -display, -style, ...) when the application object is made, and the program ignores the rest.
// Returns the exit code when the program should end now, nothing when it should start as usual.
std::optional<int> answer(const QStringList &arguments, QTextStream &out);

// The same for main's arguments, written to standard output (on Windows, where a GUI program has none of its
// own: to where its output was sent, else to the console it was started from, else into a message box).
std::optional<int> answer(int argc, char *argv[]);

} // namespace CommandLine
