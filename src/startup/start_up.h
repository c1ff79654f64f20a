#pragma once

// Everything the program does from main() to its first window, in one place.
//
// Most of it is ordinary: name the program to the desktop, give every window
// the program icon, keep running when the last window closes, make the real
// platform and load frmStartup, whose load handler shows the cookie window.
// The rest is done only so that the first window is on screen sooner; each
// step, and what it saves before the first window is mapped:
//
//  1. Fontconfig's configuration, the largest single piece of work before the
//     first text can be measured (about 28 M instructions), is read on a
//     thread of its own from the first line of main(), beside QApplication's
//     connection to the display (platform/font_warm_up.h). Once the
//     application exists the same thread builds Qt's list of the fonts
//     (about 7 M more), and the first window waits for it just before its
//     first text is measured.
//  2. The accessibility bridge is made while that thread still works: Qt
//     makes it at the first accessibility event and then waits on the
//     session and accessibility buses (3-3.5 ms); asked here, that wait
//     overlaps the font thread instead of following it.
//  3. The program's style (DeferredIconStyle) is the desktop's own but hands
//     out the menu bar's overflow icon unread: reading that PNG loads every
//     image-format plugin (about 5 M instructions), and the menus always fit.
//  4. The window icon comes from PNGs pre-rendered from the vector icon and
//     stored without compression, in the files and in the compiled-in
//     resource (CMakeLists.txt, "window_icon"): no SVG parsing, and reading
//     them is close to a copy (1.6 M instructions instead of 3.7 M).
//  5. While the cookie window's labels are made, the design font is the
//     application's default (DesignFontAsDefault in frmMain's constructor):
//     Qt lays each new label's text out once in the default font, which
//     would otherwise open the desktop's font and its fallback for nothing.
//
// bench/profile_startup.sh counts the instructions of each stage up to the
// map under callgrind; bench/run_bench.sh times the first window on a
// desktop. docs/performance.md has the figures and what was tried and left
// out.

#include "platform/font_warm_up.h"

#include <memory>

namespace cookiora {

class Program;
class SystemPlatform;

class StartUp {
public:
    // Runs before QApplication exists: only what needs no application. It
    // may add to the command line the application is then made with (the
    // window system to ask for, platform/window_system_choice.h).
    StartUp(int& argc, char**& argv);
    ~StartUp();

    // Runs once QApplication exists: sets the application up and loads
    // frmStartup, which shows the first window. The event loop comes next.
    void run();

private:
    FontWarmUp fonts_;
    std::unique_ptr<SystemPlatform> system_;
    std::unique_ptr<Program> program_;
};

} // namespace cookiora
