#pragma once

#include "form_registry.h"
#include "platform/platform.h"

#include <QtGlobal>

namespace cookiora {

// What the whole program shares: the platform, its windows and the
// program-wide values.
class Program {
public:
    explicit Program(Platform& platform) : platform(platform), forms_(*this) {}

    Platform& platform;
    FormRegistry& forms() { return forms_; }

    void QuitProgram() { forms_.QuitProgram(); }

    // The number of the last drawn fortune, 0 to 155.
    qint16 intFortuneNumber = 0;

    // Set once the update question has been asked, so that a settings store
    // that cannot be written never brings it twice in one run.
    bool updateQuestionAsked = false;

private:
    FormRegistry forms_;
};

} // namespace cookiora
