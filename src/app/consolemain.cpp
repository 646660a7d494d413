// bidtally.com, the program as a console window runs it. Typed as "bidtally" at a prompt, Windows finds it before
// bidtally.exe (PATHEXT lists .COM first). A console program, it is waited for by the shell, as bidtally.exe,
// a program with windows, is not: it runs bidtally.exe beside it with the same arguments and its own standard
// handles, waits for it and ends with its exit code. So "bidtally --help" writes its answer before the shell
// shows its prompt again, on the console, into a file or into a pipe alike.
#include <windows.h>

#include <string>

namespace {

// The command line after the program's own name, as the C runtime's parser reads it: the name ends at the
// first blank outside quotes.
const wchar_t *arguments(const wchar_t *commandLine)
{
    bool quoted = false;
    for (; *commandLine != L'\0'; ++commandLine) {
        if (*commandLine == L'"')
            quoted = !quoted;
        else if (!quoted && (*commandLine == L' ' || *commandLine == L'\t'))
            break;
    }
    return commandLine;
}

HANDLE inheritable(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
        SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return handle;
}

} // namespace

int main()
{
    std::wstring exe(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
        if (length == 0)
            return 126;
        if (length < exe.size()) {
            exe.resize(length);
            break;
        }
        exe.resize(exe.size() * 2);
    }
    const std::size_t dot = exe.find_last_of(L'.');
    if (dot == std::wstring::npos)
        return 126;
    exe.replace(dot, std::wstring::npos, L".exe");

    std::wstring commandLine = L"\"" + exe + L"\"" + arguments(GetCommandLineW());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable(STD_INPUT_HANDLE);
    startup.hStdOutput = inheritable(STD_OUTPUT_HANDLE);
    startup.hStdError = inheritable(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process))
        return 126;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
