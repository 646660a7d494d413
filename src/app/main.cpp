#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char *argv[])
{
    // --help and --version are answered before any window system is needed. With no arguments (the page's program
    // never has any) there is nothing to answer, and the parser, whose first use costs the page's start some
    // milliseconds, is not made.
    if (argc > 1) {
        if (const std::optional<int> exitCode = CommandLine::answer(argc, argv))
            return *exitCode;
    }
    return Application::run(argc, argv);
}
