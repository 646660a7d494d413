// Lists the visible top-level windows of a Wine desktop for the tests that drive the real program: one line a
// window, "hwnd pid left top right bottom client-left client-top client-width client-height class | title",
// in the desktop's coordinates. Qt draws its widgets itself, so the tests find them from the window's client
// area and the designed layout.
//   wintool.exe --controls HWND
// lists the visible controls inside the window HWND instead (a wizard's, drawn by Windows): one line a control,
// "hwnd left top right bottom style checked class | text": its rectangle in the desktop's coordinates, its style
// in hex (a button's kind: radio button, check box), whether it is ticked (a button's BM_GETCHECK: 0 or 1; 0 for
// other controls) and its text as the control holds it, "&" before an access key.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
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

// What both lists say of a window or a control: its text (a window's title) and its class, in UTF-8, and its
// rectangle in the desktop's coordinates.
struct Outline {
    std::string text;
    std::string kind;
    RECT outer{};
};

Outline outline(HWND window)
{
    wchar_t text[2048] = {};
    wchar_t kind[256] = {};
    GetWindowTextW(window, text, 2048);
    GetClassNameW(window, kind, 256);
    Outline result{utf8(text), utf8(kind), {}};
    GetWindowRect(window, &result.outer);
    return result;
}

BOOL CALLBACK list(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    const Outline seen = outline(window);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    const RECT &outer = seen.outer;
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("%llu %lu %ld %ld %ld %ld %ld %ld %ld %ld %s | %s\n",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)), pid, outer.left, outer.top,
                outer.right, outer.bottom, origin.x, origin.y, client.right, client.bottom, seen.kind.c_str(),
                seen.text.c_str());
    return TRUE;
}

BOOL CALLBACK listControl(HWND control, LPARAM)
{
    if (!IsWindowVisible(control))
        return TRUE;
    Outline seen = outline(control);
    const RECT &outer = seen.outer;
    std::string &line = seen.text;
    for (char &letter : line) {
        if (letter == '\r' || letter == '\n')
            letter = ' ';
    }
    const bool button = lstrcmpiA(seen.kind.c_str(), "Button") == 0;
    const LRESULT checked = button ? SendMessageW(control, BM_GETCHECK, 0, 0) : 0;
    std::printf("%llu %ld %ld %ld %ld %lx %d %s | %s\n",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(control)), outer.left, outer.top,
                outer.right, outer.bottom, static_cast<unsigned long>(GetWindowLongW(control, GWL_STYLE)),
                checked == BST_CHECKED ? 1 : 0, seen.kind.c_str(), line.c_str());
    return TRUE;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::string(argv[1]) == "--controls") {
        const auto window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[2], nullptr, 10)));
        if (!IsWindow(window)) {
            std::fprintf(stderr, "wintool: no window %s\n", argv[2]);
            return 1;
        }
        EnumChildWindows(window, listControl, 0);
    } else {
        EnumWindows(list, 0);
    }
    std::fflush(stdout);
    return 0;
}
