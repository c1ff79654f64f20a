#pragma once

#include <QByteArray>

namespace cookiora {

// Under Wayland, Qt's Wayland platform cannot keep a window above the others
// (the protocol has no such request), while XWayland honours the stay-on-top
// hint of X11. The exit screen must stay in front of the browser it opens, so
// on a Wayland desktop that runs XWayland the program asks for X11 first, and
// falls back to Wayland when X11 cannot be reached. A platform the user chose
// (-platform, QT_QPA_PLATFORM) is left alone, and so is an X11 desktop.

// The platform list to ask Qt for, from the command line and the environment;
// empty when Qt's own choice stands.
QByteArray preferredPlatform(int argc, const char* const* argv);

// Call before QApplication is made: adds "-platform <list>" to the command
// line when preferredPlatform gives one. argv then points to storage that
// lives as long as the program.
void preferWindowSystemThatKeepsOnTop(int& argc, char**& argv);

} // namespace cookiora
