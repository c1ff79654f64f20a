/*
 * Chooses, in the Unix build, whether Qt is asked for X11 before Wayland, and rewrites the command
 * line to ask for it. preferredPlatform gives nothing when the user already named a platform, when
 * the session is not Wayland, or when no X display is named, and otherwise gives "xcb;wayland".
 * preferWindowSystemThatKeepsOnTop puts that list behind "-platform" right after the program name.
 */
#include "window_system_choice.h"

#include <QtGlobal>
#include <cstring>
#include <vector>

namespace cookiora {

namespace {

bool userChosePlatform(int argc, const char* const* argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "-platform") == 0 || std::strcmp(arg, "--platform") == 0 ||
            std::strncmp(arg, "-platform=", 10) == 0 || std::strncmp(arg, "--platform=", 11) == 0)
            return true;
    }
    return false;
}

} // namespace

QByteArray preferredPlatform(int argc, const char* const* argv) {
    if (userChosePlatform(argc, argv))
        return {};
    const bool wayland =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    // DISPLAY names the XWayland server a Wayland desktop runs; without it
    // there is only the native path.
    if (!wayland || qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    return QByteArrayLiteral("xcb;wayland");
}

void preferWindowSystemThatKeepsOnTop(int& argc, char**& argv) {
    static QByteArray platform;
    static std::vector<char*> arguments;
    platform = preferredPlatform(argc, argv);
    if (platform.isEmpty())
        return;
    static char option[] = "-platform";
    arguments.assign(argv, argv + argc);
    // The option goes right after the program name, so {"app", "-x"} becomes {"app", "-platform",
    // "xcb;wayland", "-x"}, followed by a null terminator.
    arguments.insert(arguments.begin() + 1, {option, platform.data()});
    arguments.push_back(nullptr);
    argc += 2;
    argv = arguments.data();
}

} // namespace cookiora
