#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char *argv[])
{
    // --help and --version are answered before any window system is needed.
    if (const std::optional<int> exitCode = CommandLine::answer(argc, argv))
        return *exitCode;
    return Application::run(argc, argv);
}
