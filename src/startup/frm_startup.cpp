#include "frm_startup.h"

#include "app/failure_kinds.h"
#include "app/program.h"
#include "app/single_instance_guard.h"
#include "cookie/frm_main.h"
#include "web/update_reminder.h"

#include <cmath>

namespace cookiora {

frmStartup::frmStartup(Program& program) : FormWindow(program) {
    setObjectName(QStringLiteral("frmStartup"));
}

void frmStartup::Form_Load() {
    if (refuseSecondCopy(program))
        return;
    // Every failure of the start-up sequence is ignored: the next step runs.
    ignoreFailure([&] { program.platform.random.seedFromTimer(); });
    ignoreFailure([&] { modHelp::UpdateReminder(program); });
    ignoreFailure([&] { program.forms().get<frmMain>().show(); });
    hide();
    ignoreFailure([&] { CoBrand_Randomize(); });
}

void frmStartup::CoBrand_Randomize() {
    // Rounded to the nearest whole number, halves to the even one: 2.5 gives
    // 2 and 5.5 gives 6.
    const float drawn = program.platform.random.next() * 6.0f + 1.0f;
    intCoBrandRandomNumber = static_cast<qint16>(std::nearbyint(drawn));
    frmMain& main = program.forms().get<frmMain>();
    switch (intCoBrandRandomNumber) {
    case 1:
    case 3:
    case 5:
        main.bringOfferToFront(Offer::CoBrand);
        break;
    case 2:
    case 4:
    case 6:
        main.bringOfferToFront(Offer::FullBrand);
        break;
    default:
        break; // 7: the layout's order stays
    }
}

void frmStartup::Form_Unload() {
    program.QuitProgram();
}

} // namespace cookiora
