#include "start_up.h"

#include "app/program.h"
#include "app/program_icon.h"
#include "app/program_title.h"
#include "deferred_icon_style.h"
#include "frm_startup.h"
#include "platform/real_platform.h"
#include "platform/window_system_choice.h"

#include <QAccessible>
#include <QApplication>

namespace cookiora {

StartUp::StartUp(int& argc, char**& argv) {
    // Before QApplication: anything that has to be decided before the
    // application connects to the display belongs here.
    // Step 1: fonts_ began reading the font configuration as it was made.
    preferWindowSystemThatKeepsOnTop(argc, argv);
}

StartUp::~StartUp() = default;

void StartUp::run() {
    fonts_.thenListFonts();                        // step 1
    QApplication::setStyle(new DeferredIconStyle); // step 3; the application owns it
    // Windows come and go while the program runs; it ends only through
    // QuitProgram.
    QApplication::setQuitOnLastWindowClosed(false);
    identifyProgram();
    QApplication::setWindowIcon(programIcon()); // step 4
    QAccessible::isActive();                    // step 2
    fonts_.wait();                              // the first window's texts are measured next

    system_ = std::make_unique<SystemPlatform>(programTitle());
    program_ = std::make_unique<Program>(system_->platform());
    program_->forms().get<frmStartup>();
    // The program ends through QuitProgram; should the event loop end first
    // (the session ends, say), the windows go while the application lives.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [this] {
        program_.reset();
        system_.reset();
    });
}

} // namespace cookiora
