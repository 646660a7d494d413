/*
 * Exits with CommandLine::answer's code if it gives one, otherwise runs Module1::main.
 */
#include "app/CommandLine.h"
#include "shell/Module1.h"

int main(int argc, char *argv[])
{
    if (const std::optional<int> exitCode = CommandLine::answer(argc, argv))
        return *exitCode;
    return Module1::main(argc, argv);
}
