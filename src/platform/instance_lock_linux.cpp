#include "instance_lock.h"

#include "own_folders_unix.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The lock is an exclusive flock() on a file in a folder only the user can
// write: ~/.config/cookiora under the home the system's account database
// gives the user (not $HOME), so copies started from a su shell, by cron or
// with another TMPDIR meet the same file. A user whose home is missing or
// not theirs (a system account) uses the private folder /tmp/cookiora-<uid>
// instead. The kernel drops the lock the moment its process ends, kill -9
// included, and of several copies started together exactly one takes it.
// Nobody else can take, block or replace it: a folder or file that is not
// the user's is never used, and then the program starts unguarded. The file
// is named after the network namespace, so a copy in a container or sandbox
// of its own is not seen, as with the socket name the program used before.

namespace cookiora {

namespace {

QByteArray accountHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || found->pw_dir[0] != '/')
        return {};
    return QByteArray(found->pw_dir);
}

bool ownHome(const QByteArray& home) {
    struct stat entry {};
    return !home.isEmpty() && ::stat(home.constData(), &entry) == 0 && S_ISDIR(entry.st_mode) &&
           entry.st_uid == ::geteuid();
}

// The folder the lock lives in, or none when no folder of the user's can be
// had.
QByteArray programFolder() {
    const QByteArray home = accountHome();
    if (ownHome(home)) {
        const QByteArray config = home + "/.config";
        if (!ownFolders::make(config) && !ownFolders::make(config + "/cookiora"))
            return config + "/cookiora";
    }
    const QByteArray shared = "/tmp/cookiora-" + QByteArray::number(::geteuid());
    if (!ownFolders::make(shared))
        return shared;
    return {};
}

QByteArray lockName() {
    char link[64] = {};
    const ssize_t size = ::readlink("/proc/self/ns/net", link, sizeof link - 1);
    QByteArray name = "instance";
    if (size > 0) {
        // "net:[4026531840]"
        for (const char c : QByteArray(link, size))
            if (c >= '0' && c <= '9')
                name += c;
    }
    return name + ".lock";
}

} // namespace

InstanceLock::~InstanceLock() {
    if (held_ >= 0)
        ::close(static_cast<int>(held_));
}

bool InstanceLock::previousInstance() {
    if (held_ >= 0)
        return false;
    QByteArray folder;
    if (folder_.isEmpty()) {
        folder = programFolder();
    } else {
        bool missing = false;
        if (!ownFolders::refusal(QFile::encodeName(folder_), missing) && !missing)
            folder = QFile::encodeName(folder_);
    }
    if (folder.isEmpty())
        return false; // nothing to tell by: let the program start
    const QByteArray path = folder + '/' + lockName();
    const int fd = ::open(path.constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat entry {};
    if (::fstat(fd, &entry) != 0 || !S_ISREG(entry.st_mode) || entry.st_uid != ::geteuid()) {
        ::close(fd);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        held_ = fd;
        return false;
    }
    const int error = errno;
    ::close(fd);
    // Any other failure (a file system without locks) tells nothing.
    return error == EWOULDBLOCK;
}

} // namespace cookiora
