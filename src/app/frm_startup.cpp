#include "frm_startup.h"

#include "cookie/frm_main.h"
#include "failure_kinds.h"
#include "program.h"
#include "web/update_reminder.h"

namespace cookiora {

frmStartup::frmStartup(Program& program) : Form(program) {
    setObjectName(QStringLiteral("frmStartup"));
}

void frmStartup::Form_Load() {
    // Every failure of the start-up sequence is ignored: the next step runs.
    ignoreFailure([&] { program.platform.random.seedFromTimer(); });
    ignoreFailure([&] { modHelp::UpdateReminder(program); });
    ignoreFailure([&] { program.forms().get<frmMain>().show(); });
    ignoreFailure([&] { hide(); });
}

void frmStartup::Form_Unload() {
    program.QuitProgram();
}

} // namespace cookiora
