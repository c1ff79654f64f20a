#pragma once

#include "platform.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

namespace cookiora {

// Tells whether another copy of the program runs for this user, by holding a
// name that the operating system releases when the process ends in any way,
// kill and crash included. The first call that finds no other copy takes the
// name and keeps it for the life of this object. What it answers depends on
// the user alone, never on the environment the copy was started in.
class InstanceLock final : public InstanceIndicator {
public:
    InstanceLock() = default;
    // A lock under a name of its own, apart from the program's copies, for
    // tests.
    explicit InstanceLock(QString name) : name_(std::move(name)) {}
    ~InstanceLock() override;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool previousInstance() override;

private:
    // Empty for the program's own name.
    QString name_;
    // The held lock: a socket on Unix, a mutex handle on Windows; -1 while
    // none is held.
    std::intptr_t held_ = -1;
    // Answers the copies that ask, while the lock is held.
    std::unique_ptr<QObject> watcher_;
};

} // namespace cookiora
