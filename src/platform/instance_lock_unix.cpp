#include "instance_lock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cookiora {

namespace {

enum class Attempt { Taken, HeldElsewhere, Unusable };

// Tries the lock file in `folder`. On Taken, `fd` holds it.
Attempt tryLockIn(const QString& folder, int& fd) {
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return Attempt::Unusable;
    const QByteArray path =
        QFile::encodeName(QDir(folder).filePath(QStringLiteral("cookiora-%1.lock").arg(getuid())));
    // No symlink is followed: in a shared temp folder another user could
    // plant one pointing anywhere.
    const int candidate = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (candidate < 0)
        return Attempt::Unusable;
    // A file someone else owns proves nothing about this user's copies, and
    // must not let another user keep this one from starting.
    struct stat info {};
    if (::fstat(candidate, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != getuid()) {
        ::close(candidate);
        return Attempt::Unusable;
    }
    // The sticky bit keeps the runtime folder's periodic clean-up away from
    // the file while a copy runs; if it were removed, the next copy would
    // lock a new file and run beside this one.
    ::fchmod(candidate, S_ISVTX | S_IRUSR | S_IWUSR);
    int locked;
    do
        locked = ::flock(candidate, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        fd = candidate;
        return Attempt::Taken;
    }
    const bool busy = errno == EWOULDBLOCK;
    ::close(candidate);
    return busy ? Attempt::HeldElsewhere : Attempt::Unusable;
}

} // namespace

InstanceLock::~InstanceLock() {
    if (held_ >= 0)
        ::close(static_cast<int>(held_));
}

bool InstanceLock::previousInstance() {
    if (held_ >= 0)
        return false;
    // The user's runtime folder first; when it is missing or unusable, the
    // temp folder, which every copy of this user falls back to alike. The
    // kernel drops an flock when its process ends, even by kill -9, so a
    // crashed copy never blocks the next start, and only one of several
    // copies started together can take it. The descriptor stays open (and is
    // not inherited by a browser this program starts) until the process ends.
    const QString folders[] = {qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath()};
    for (const QString& folder : folders) {
        int fd = -1;
        switch (tryLockIn(folder, fd)) {
        case Attempt::Taken:
            held_ = fd;
            return false;
        case Attempt::HeldElsewhere:
            return true;
        case Attempt::Unusable:
            break;
        }
    }
    return false; // nowhere to keep a lock: let the program start
}

} // namespace cookiora
