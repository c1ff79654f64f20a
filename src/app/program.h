#pragma once

#include "form_registry.h"
#include "platform/platform.h"

namespace cookiora {

// What the whole program shares: the platform and its windows.
class Program {
public:
    explicit Program(Platform& platform) : platform(platform), forms_(*this) {}

    Platform& platform;
    FormRegistry& forms() { return forms_; }

    void QuitProgram() { forms_.QuitProgram(); }

    // Set once the update reminder has asked its question: a settings store
    // that cannot be written never brings it twice in one run.
    bool updateQuestionAsked = false;

    // The longest text a referral field can hold, worked out once a run by
    // the first field that needs it; negative until then.
    qsizetype longestReferralValue = -1;

private:
    FormRegistry forms_;
};

} // namespace cookiora
