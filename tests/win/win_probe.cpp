// Test helper for the end-to-end check under Wine: it looks at the program
// from the outside through the Windows API, as another program on the same
// desktop would.
//   win_probe windows            each visible top-level window: handle,
//                                extended style (hex), client area on the
//                                screen (x y width height), title
//   win_probe close HANDLE       asks that window to close (WM_CLOSE)
//   win_probe values KEY         each value under HKEY_CURRENT_USER\KEY,
//                                through the ANSI functions: type, name
//                                bytes and data bytes, in hex
//   win_probe icons FILE         how many icons the file carries, as
//                                Explorer counts them
//   win_probe foreground         the handle of the window the user works in

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

namespace {

BOOL CALLBACK printWindow(HWND window, LPARAM) {
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t title[256] = L"";
    GetWindowTextW(window, title, 256);
    char utf8[1024] = "";
    WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof utf8, nullptr, nullptr);
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("%llu %08lx %ld %ld %ld %ld %s\n",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)),
                static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_EXSTYLE)), origin.x,
                origin.y, client.right - client.left, client.bottom - client.top, utf8);
    return TRUE;
}

void printHex(const unsigned char* bytes, DWORD size) {
    if (size == 0)
        std::printf("-");
    for (DWORD i = 0; i < size; ++i)
        std::printf("%02X", bytes[i]);
}

int values(const char* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 1;
    for (DWORD index = 0;; ++index) {
        char name[512];
        DWORD nameSize = sizeof name;
        unsigned char data[4096];
        DWORD dataSize = sizeof data;
        DWORD type = 0;
        const LSTATUS status =
            RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &dataSize);
        if (status != ERROR_SUCCESS)
            break;
        std::printf("%lu ", static_cast<unsigned long>(type));
        printHex(reinterpret_cast<const unsigned char*>(name), nameSize);
        std::printf(" ");
        printHex(data, dataSize);
        std::printf("\n");
    }
    RegCloseKey(key);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "windows") == 0)
        return EnumWindows(printWindow, 0) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
        const auto window = reinterpret_cast<HWND>(std::strtoull(argv[2], nullptr, 10));
        return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "values") == 0)
        return values(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "foreground") == 0) {
        std::printf("%llu\n", static_cast<unsigned long long>(
                                  reinterpret_cast<UINT_PTR>(GetForegroundWindow())));
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "icons") == 0) {
        std::printf("%u\n", ExtractIconExA(argv[2], -1, nullptr, nullptr, 0));
        return 0;
    }
    std::fprintf(
        stderr, "usage: win_probe windows | close HANDLE | values KEY | icons FILE | foreground\n");
    return 2;
}
