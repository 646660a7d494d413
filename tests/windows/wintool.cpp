// Lists the visible top-level windows of a Wine desktop for the tests that drive the real program: one line a
// window, "hwnd pid left top right bottom client-left client-top client-width client-height class | title",
// in the desktop's coordinates. Qt draws its widgets itself, so the tests find them from the window's client
// area and the designed layout.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

BOOL CALLBACK list(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t title[512] = {};
    wchar_t kind[256] = {};
    GetWindowTextW(window, title, 512);
    GetClassNameW(window, kind, 256);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("%llu %lu %ld %ld %ld %ld %ld %ld %ld %ld %s | %s\n",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)), pid, outer.left, outer.top,
                outer.right, outer.bottom, origin.x, origin.y, client.right, client.bottom, utf8(kind).c_str(),
                utf8(title).c_str());
    return TRUE;
}

} // namespace

int main()
{
    EnumWindows(list, 0);
    std::fflush(stdout);
    return 0;
}
