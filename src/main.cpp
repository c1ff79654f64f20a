#include "app/program.h"
#include "app/program_title.h"
#include "platform/real_platform.h"
#include "startup/frm_startup.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Windows come and go while the program runs; it ends only through
    // QuitProgram.
    QApplication::setQuitOnLastWindowClosed(false);
    cookiora::identifyProgram();
    // Every window and message box carries the program icon.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/cookiora.svg")));

    cookiora::SystemPlatform system(cookiora::programTitle());
    cookiora::Program program(system.platform());
    program.forms().get<cookiora::frmStartup>();
    return QApplication::exec();
}
