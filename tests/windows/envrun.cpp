// Runs a program with environment variables that Wine does not bring over from Linux (it leaves out every QT_
// variable): "envrun NAME=VALUE... -- PROGRAM [ARGUMENTS...]". Ends with the program's exit code; the program
// inherits the standard handles. tests/windows/wine-run.sh starts every Windows test program through it.
// "envrun --hold" runs until it is ended: it keeps a Wine prefix's services and desktop running for a whole test
// run.
#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <string>

namespace {

// One argument quoted as the C runtime's command line parser reads it back.
std::wstring quoted(const std::wstring &argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring result = L"\"";
    for (auto it = argument.begin();; ++it) {
        std::size_t backslashes = 0;
        while (it != argument.end() && *it == L'\\') {
            ++it;
            ++backslashes;
        }
        if (it == argument.end()) {
            result.append(backslashes * 2, L'\\');
            break;
        }
        if (*it == L'"')
            result.append(backslashes * 2 + 1, L'\\');
        else
            result.append(backslashes, L'\\');
        result.push_back(*it);
    }
    result.push_back(L'"');
    return result;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count == 2 && std::wcscmp(arguments[1], L"--hold") == 0) {
        // The desktop as well (under Wine, its first use starts it).
        GetDesktopWindow();
        for (;;)
            Sleep(INFINITE);
    }
    int index = 1;
    for (; index < count && std::wcscmp(arguments[index], L"--") != 0; ++index) {
        std::wstring setting = arguments[index];
        const std::size_t equals = setting.find(L'=');
        if (equals == std::wstring::npos || equals == 0)
            return 125;
        SetEnvironmentVariableW(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str());
    }
    if (index + 1 >= count)
        return 125;
    std::wstring commandLine;
    for (int i = index + 1; i < count; ++i)
        commandLine += (commandLine.empty() ? L"" : L" ") + quoted(arguments[i]);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return 126;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exitCode);
}
