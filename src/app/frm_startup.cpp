#include "frm_startup.h"

#include "cookie/frm_main.h"
#include "failure_kinds.h"
#include "program.h"
#include "single_instance_guard.h"

namespace cookiora {

frmStartup::frmStartup(Program& program) : Form(program) {
    setObjectName(QStringLiteral("frmStartup"));
}

void frmStartup::Form_Load() {
    if (refuseSecondCopy(program))
        return;
    // Every failure of the start-up sequence is ignored: the next step runs.
    ignoreFailure([&] { program.platform.random.seedFromTimer(); });
    ignoreFailure([&] { program.forms().get<frmMain>().show(); });
    ignoreFailure([&] { hide(); });
}

void frmStartup::Form_Unload() {
    program.QuitProgram();
}

} // namespace cookiora
