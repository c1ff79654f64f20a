#pragma once

#include "platform.h"

#include <cstdint>

namespace cookiora {

// Tells whether another copy of the program runs for this user, by holding a
// lock that the operating system releases when the process ends in any way,
// kill and crash included. The first call that finds no other copy takes the
// lock and keeps it for the life of this object.
class InstanceLock final : public InstanceIndicator {
public:
    InstanceLock() = default;
    ~InstanceLock() override;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool previousInstance() override;

private:
    // The held lock: a file descriptor on Unix, a mutex handle on Windows;
    // -1 while none is held.
    std::intptr_t held_ = -1;
};

} // namespace cookiora
