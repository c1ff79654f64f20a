#include "instance_lock.h"

#include <QByteArray>
#include <QDir>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace cookiora {

bool InstanceLock::previousInstance() {
    // The kernel drops the lock when the process ends, even by kill -9, so a
    // crashed copy never blocks the next start. The descriptor is kept open
    // for the life of the process on purpose.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QByteArray path =
        QDir(folder).filePath(QStringLiteral("cookiora-%1.lock").arg(getuid())).toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false; // no place for a lock: let the program start
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace cookiora
