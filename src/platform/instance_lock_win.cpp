#include "instance_lock.h"

#include <string>
#include <windows.h>

namespace cookiora {

InstanceLock::~InstanceLock() {
    if (held_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(held_));
}

bool InstanceLock::previousInstance() {
    if (held_ != -1)
        return false;
    // A named mutex in the session's own namespace, named after the user, so
    // copies of other users never count. Windows destroys it with the last
    // handle, so a killed copy leaves nothing behind, and creating it is
    // atomic: of several copies started together exactly one creates it.
    wchar_t user[257] = L"";
    DWORD length = 257;
    if (!GetUserNameW(user, &length))
        user[0] = L'\0';
    const std::wstring name = std::wstring(L"Local\\Cookiora-") + user;
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    const DWORD error = GetLastError();
    if (!mutex) {
        // Refused access: the name is taken in this session, by a copy that
        // runs with other rights (an elevated one, say). Any other failure
        // leaves no way to tell: let the program start.
        return error == ERROR_ACCESS_DENIED;
    }
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return true;
    }
    held_ = reinterpret_cast<std::intptr_t>(mutex);
    return false;
}

} // namespace cookiora
