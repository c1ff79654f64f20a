#include "single_instance_guard.h"

#include "failure_kinds.h"
#include "program.h"

namespace cookiora {

bool refuseSecondCopy(Program& program) {
    bool previous = false;
    ignoreFailure([&] { previous = program.platform.instance.previousInstance(); });
    if (!previous)
        return false;
    // OK, Enter, Esc and the close box all dismiss it; the copy ends even
    // when the box could not be shown.
    ignoreFailure([&] {
        program.platform.messages.show(QStringLiteral("Application is already running"),
                                       MessageIcon::Information, MessageButtons::Ok);
    });
    ignoreFailure([&] { program.QuitProgram(); });
    return true;
}

} // namespace cookiora
