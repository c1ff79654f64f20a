#include "app/deferred_icon_style.h"
#include "app/program.h"
#include "app/program_icon.h"
#include "app/program_title.h"
#include "platform/font_warm_up.h"
#include "platform/real_platform.h"
#include "platform/window_system_choice.h"
#include "startup/frm_startup.h"

#include <QAccessible>
#include <QApplication>

int main(int argc, char* argv[]) {
    cookiora::preferWindowSystemThatKeepsOnTop(argc, argv);
    cookiora::FontWarmUp fonts; // reads the font configuration while Qt starts
    QApplication app(argc, argv);
    fonts.thenListFonts();
    QApplication::setStyle(new cookiora::DeferredIconStyle); // the application owns it
    // Windows come and go while the program runs; it ends only through
    // QuitProgram.
    QApplication::setQuitOnLastWindowClosed(false);
    cookiora::identifyProgram();
    // Every window and message box carries the program icon.
    QApplication::setWindowIcon(cookiora::programIcon());
    // Qt connects to the accessibility bus at the first accessibility event
    // and waits there for the bus's answers; asked now, that wait overlaps
    // the reading of the fonts.
    QAccessible::isActive();
    fonts.wait(); // the first window's texts are measured next

    cookiora::SystemPlatform system(cookiora::programTitle());
    cookiora::Program program(system.platform());
    program.forms().get<cookiora::frmStartup>();
    return QApplication::exec();
}
