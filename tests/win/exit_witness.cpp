// A DLL that says so on standard output when Windows detaches it from an
// ending process: the process-exit code of every loaded DLL (Qt's included)
// runs there, and ending the program at once must not reach it.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // A non-null `reserved` marks the detach of a process that is ending.
    if (reason == DLL_PROCESS_DETACH && reserved) {
        const char text[] = "detach ran\n";
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, sizeof text - 1, &written, nullptr);
    }
    return TRUE;
}
