#include "window_system_choice.h"

namespace cookiora {

// Windows has one window system, which keeps a window on top when asked.
QByteArray preferredPlatform(int, const char* const*) {
    return {};
}

void preferWindowSystemThatKeepsOnTop(int&, char**&) {}

} // namespace cookiora
