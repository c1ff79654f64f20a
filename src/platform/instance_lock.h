#pragma once

#include "platform.h"

#include <QString>
#include <cstdint>

namespace cookiora {

// Tells whether another copy of the program runs for this user, by holding a
// lock that the operating system releases when the process ends in any way,
// kill and crash included. The first call that finds no other copy takes the
// lock and keeps it for the life of this object. What it answers depends on
// the user alone, never on the environment the copy was started in, and no
// other user can take or block it.
class InstanceLock final : public InstanceIndicator {
public:
    InstanceLock() = default;
    // A lock in a folder of its own, apart from the program's copies, for
    // tests.
    explicit InstanceLock(QString folder) : folder_(std::move(folder)) {}
    ~InstanceLock() override;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool previousInstance() override;

private:
    // Empty for the program's own place.
    QString folder_;
    // The held lock: a file on Unix, a mutex handle on Windows; -1 while
    // none is held.
    std::intptr_t held_ = -1;
};

} // namespace cookiora
