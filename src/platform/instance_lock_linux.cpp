#include "instance_lock.h"

#include <QByteArray>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The lock is a listening Unix socket in the abstract namespace, named after
// the user's id: the kernel keeps one such name per network namespace,
// nothing of it lies on disk or depends on the environment, and it is gone
// the moment its process ends, kill -9 included. Binding a name is atomic,
// so of several copies started together exactly one takes it. Any user may
// bind any abstract name, so a copy that finds the name taken asks the
// holder's credentials (SO_PEERCRED): only a holder of this same user counts
// as a running copy. Another user squatting the name moves this user's copies
// on to the next of a few spare names, which they all try in the same order;
// a copy that takes any of them still refuses to run beside one of this user
// on another.

namespace cookiora {

namespace {

// How many names a user's copies try before giving up and starting anyway.
constexpr int names = 8;

struct SocketName {
    sockaddr_un address{};
    socklen_t length = 0;
};

SocketName socketName(const QString& base, int index) {
    QByteArray name = base.toUtf8();
    if (index > 0)
        name += '-' + QByteArray::number(index);
    SocketName result;
    result.address.sun_family = AF_UNIX;
    // A leading zero byte puts the name in the abstract namespace.
    const auto room = sizeof(result.address.sun_path) - 1;
    const auto size = std::min<std::size_t>(std::size_t(name.size()), room);
    std::memcpy(result.address.sun_path + 1, name.constData(), size);
    result.length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size);
    return result;
}

int newSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// A copy that has bound its name listens a moment later, and a busy one
// takes calls a moment later: a name that does not answer is asked again
// for up to a tenth of a second.
constexpr int attempts = 50;

void shortWait() {
    const timespec wait{0, 2'000'000};
    ::nanosleep(&wait, nullptr);
}

enum class Answer { ThisUser, SomeoneElse, Silent };

// Calls whoever listens on `name` once and asks who they are.
Answer call(const SocketName& name) {
    const int probe = newSocket();
    if (probe < 0)
        return Answer::SomeoneElse;
    const int connected =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&name.address), name.length);
    const int error = errno;
    Answer answer = Answer::SomeoneElse;
    if (connected == 0) {
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
            peer.uid == ::geteuid())
            answer = Answer::ThisUser;
    } else if (error == ECONNREFUSED || error == EAGAIN) {
        answer = Answer::Silent;
    }
    ::close(probe);
    return answer;
}

// True when a copy of this user holds `name`. A name nobody holds is told
// by binding it for a moment.
bool heldByThisUser(const SocketName& name) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const int probe = newSocket();
        if (probe < 0)
            return false;
        const int bound =
            ::bind(probe, reinterpret_cast<const sockaddr*>(&name.address), name.length);
        const int error = errno;
        ::close(probe);
        if (bound == 0 || error != EADDRINUSE)
            return false;
        switch (call(name)) {
        case Answer::ThisUser:
            return true;
        case Answer::SomeoneElse:
            return false;
        case Answer::Silent:
            shortWait();
            break;
        }
    }
    return false;
}

enum class Attempt { Taken, HeldByThisUser, NotOurs, Unusable };

Attempt tryName(const SocketName& name, int& fd) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const int candidate = newSocket();
        if (candidate < 0)
            return Attempt::Unusable;
        if (::bind(candidate, reinterpret_cast<const sockaddr*>(&name.address), name.length) == 0) {
            if (::listen(candidate, SOMAXCONN) == 0) {
                fd = candidate;
                return Attempt::Taken;
            }
            ::close(candidate);
            return Attempt::Unusable;
        }
        const int error = errno;
        ::close(candidate);
        if (error != EADDRINUSE)
            return Attempt::Unusable;
        switch (call(name)) {
        case Answer::ThisUser:
            return Attempt::HeldByThisUser;
        case Answer::SomeoneElse:
            return Attempt::NotOurs;
        case Answer::Silent:
            // Not listening yet, or just released: bind again.
            shortWait();
            break;
        }
    }
    // Bound by someone who never answers: not a copy of this program.
    return Attempt::NotOurs;
}

} // namespace

InstanceLock::~InstanceLock() {
    watcher_.reset();
    if (held_ >= 0)
        ::close(static_cast<int>(held_));
}

bool InstanceLock::previousInstance() {
    if (held_ >= 0)
        return false;
    const QString base = name_.isEmpty() ? QStringLiteral("cookiora-%1").arg(::geteuid()) : name_;
    for (int index = 0; index < names; ++index) {
        int fd = -1;
        switch (tryName(socketName(base, index), fd)) {
        case Attempt::Taken:
            // A copy of this user on another name (taken while this one was
            // squatted) runs already.
            for (int other = 0; other < names; ++other) {
                if (other != index && heldByThisUser(socketName(base, other))) {
                    ::close(fd);
                    return true;
                }
            }
            held_ = fd;
            {
                // Takes each call and hangs up, so the queue of callers never
                // fills however often the program is started.
                auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
                QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [fd] {
                    int call;
                    while ((call = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >=
                           0)
                        ::close(call);
                });
                watcher_ = std::move(notifier);
            }
            return false;
        case Attempt::HeldByThisUser:
            return true;
        case Attempt::NotOurs:
            break;
        case Attempt::Unusable:
            // No sockets at all here (a sandbox): nothing to tell by.
            return false;
        }
    }
    return false; // every name squatted by others: let the program start
}

} // namespace cookiora
