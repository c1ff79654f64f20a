#pragma once

#include "platform.h"

namespace cookiora {

// Tells whether another copy of the program runs for this user, by holding a
// lock that the operating system releases when the process ends in any way.
class InstanceLock final : public InstanceIndicator {
public:
    bool previousInstance() override;
};

} // namespace cookiora
