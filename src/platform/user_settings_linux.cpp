#include "user_settings.h"

#include "own_folders_unix.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// The values live in $XDG_CONFIG_HOME/<application>/<application>.ini (or
// ~/.config/...), one INI section per settings section. The file is only
// ever touched through QSettings, and only after it has been checked: what
// QSettings reads is used; a damaged file of the user's is kept beside the
// store and a fresh one started; anything else is reported and left exactly
// as it is.

namespace cookiora {

namespace {

// The program keeps one short value; a file far larger than that is not ours.
constexpr qint64 largestFile = 64 * 1024;

[[noreturn]] void fail(const char* why) {
    throw SettingsError(why);
}

QString configLocation() {
    // A relative XDG_CONFIG_HOME is invalid and must be ignored.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        fail("the settings store has no home folder");
    return QDir::cleanPath(home + QStringLiteral("/.config"));
}

struct StoreFile {
    QString folder;
    QString path;
};

StoreFile storeFile(const QString& application) {
    // The application becomes a folder and a file name: no way out of the
    // config location.
    if (application.isEmpty() || application == u"." || application == u".." ||
        application.contains(u'/') || application.contains(QChar(0)))
        fail("the settings store has no valid application name");
    const QString folder = configLocation() + u'/' + application;
    return {folder, folder + u'/' + application + QStringLiteral(".ini")};
}

QString keyOf(const QString& section, const QString& name) {
    // QSettings takes either slash as a group separator.
    for (const QString& part : {section, name})
        if (part.isEmpty() || part.contains(u'/') || part.contains(u'\\'))
            fail("the settings store cannot hold this name");
    return section + u'/' + name;
}

// What reading found at the store's path.
enum class FileState { Missing, Usable, Damaged };

// The folders the store lives in must be the user's: another user's folder
// or link could send a write (made as the superuser, say) onto any file.
// The config location may lie in a folder of the user's or the system's,
// never one where another user could put something else in its place.
void checkFolders(const StoreFile& file) {
    const QByteArray config = QFile::encodeName(configLocation());
    const QString parent = QFileInfo(configLocation()).path();
    if (ownFolders::parentRefusal(QFile::encodeName(parent)))
        fail("the settings folder lies in another user's folder");
    for (const QByteArray& folder : {config, QFile::encodeName(file.folder)}) {
        bool missing = false;
        if (ownFolders::refusal(folder, missing))
            fail("the settings folder is not the user's own");
        if (missing)
            return;
    }
}

// A file that is not a regular file (a folder, a pipe, a device, a link) or
// that is not the user's is refused and left alone: opening a pipe would
// block, a link could lead anywhere, and another user's file is not this
// program's to read or move. A file of the user's that cannot be opened, is
// far too large, or whose sections QSettings cannot make out is damaged.
// Everything else QSettings reads is usable: lines it skips (comments, stray
// text, bytes that are not UTF-8, a byte-order mark) cost nothing but
// themselves.
FileState inspect(const StoreFile& place) {
    const QString& path = place.path;
    struct stat entry {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            fail("the settings file cannot be examined");
        return FileState::Missing;
    }
    checkFolders(place);
    if (S_ISLNK(entry.st_mode))
        fail("the settings file is a link");
    if (!S_ISREG(entry.st_mode))
        fail("the settings file is not a regular file");
    if (entry.st_uid != ::geteuid())
        fail("the settings file belongs to another user");
    if (entry.st_size > largestFile)
        return FileState::Damaged;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileState::Damaged;
    const QByteArray bytes = file.read(largestFile + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > largestFile)
        return FileState::Damaged;
    // Only the reading counts: an access error here is a retried write of
    // this process (see write()), not the file's state.
    const QSettings store(path, QSettings::IniFormat);
    return store.status() == QSettings::FormatError ? FileState::Damaged : FileState::Usable;
}

// Keeps a damaged file beside the store as <file>.damaged (or .damaged-2,
// -3, ...), never replacing an earlier one, so the user can still get it
// back; the store then starts afresh.
void setAside(const QString& path) {
    const QByteArray from = QFile::encodeName(path);
    for (int n = 1; n <= 100; ++n) {
        QString name = path + QStringLiteral(".damaged");
        if (n > 1)
            name += QStringLiteral("-%1").arg(n);
        const QByteArray to = QFile::encodeName(name);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
            0)
            return;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS)
            break;
        // A file system without the no-replace rename: a new link fails on
        // an existing name just the same.
        if (::link(from.constData(), to.constData()) == 0) {
            if (::unlink(from.constData()) == 0)
                return;
            ::unlink(to.constData());
            break;
        }
        if (errno != EEXIST)
            break;
    }
    fail("the damaged settings file cannot be set aside");
}

// QSettings guards its writes with "<file>.lock" and reads that file when it
// exists: a pipe there would block it, and a link could lead anywhere.
void checkLock(const QString& path) {
    struct stat entry {};
    if (::lstat(QFile::encodeName(path + QStringLiteral(".lock")).constData(), &entry) != 0)
        return;
    if (!S_ISREG(entry.st_mode))
        fail("the settings lock is not a regular file");
    if (entry.st_uid != ::geteuid())
        fail("the settings lock belongs to another user");
}

// QSettings waits for its lock as long as the lock's owner lives, up to half
// a minute. The program's start does not wait: a lock that cannot be had at
// once (one of a process that ended is cleared) leaves this write out. Only
// one copy runs, so a live owner is never this program's own.
void checkLockFree(const QString& path) {
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(0))
        fail("the settings file is locked");
    lock.unlock();
}

// Creates the config location (when only its last level is missing) and the
// application's folder, private to the user as XDG asks. Never a home folder
// or a chain of parents.
void makeFolders(const StoreFile& file) {
    checkFolders(file);
    for (const QString& folder : {configLocation(), file.folder})
        if (const char* why = ownFolders::make(QFile::encodeName(folder)))
            fail(why);
}

bool isWritable(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

QString textOf(const QVariant& value) {
    if (!value.isValid())
        return {};
    // An unquoted value with commas reads back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    if (value.canConvert<QString>())
        return value.toString();
    fail("the settings value is not text");
}

// The value under `key` in the file as it is on disk now, read through a
// copy so that nothing QSettings keeps in memory for `path` answers; none
// when the file or the copy cannot be read.
std::optional<QString> valueOnDisk(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(largestFile + 1);
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return std::nullopt;
    const QString copy = scratch.filePath(QStringLiteral("copy.ini"));
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
        return std::nullopt;
    out.close();
    const QSettings store(copy, QSettings::IniFormat);
    return textOf(store.value(key));
}

} // namespace

QString UserSettings::read(const QString& application, const QString& section,
                           const QString& name) {
    const StoreFile file = storeFile(application);
    const QString key = keyOf(section, name);
    switch (inspect(file)) {
    case FileState::Missing:
        return {};
    case FileState::Damaged:
        // Nothing can be read from it: as on a first run.
        setAside(file.path);
        return {};
    case FileState::Usable:
        break;
    }
    const QSettings store(file.path, QSettings::IniFormat);
    return textOf(store.value(key));
}

void UserSettings::write(const QString& application, const QString& section, const QString& name,
                         const QString& value) {
    const StoreFile file = storeFile(application);
    const QString key = keyOf(section, name);
    const FileState state = inspect(file);
    makeFolders(file);
    checkLock(file.path);
    // QSettings keeps a change it failed to save in a cache shared by the
    // whole process, and a later read would see it, or save it, unasked. So
    // what can be known to fail is refused before the change is made.
    if (!isWritable(file.folder))
        fail("the settings file cannot be written");
    if (state == FileState::Damaged)
        setAside(file.path);
    if (QFileInfo::exists(file.path) && !isWritable(file.path))
        fail("the settings file cannot be written");
    checkLockFree(file.path);
    QSettings store(file.path, QSettings::IniFormat);
    const QVariant previous = store.value(key);
    store.setValue(key, value);
    // The program ends without destructors: the value must be on disk now.
    store.sync();
    // QSettings also reports lines it skipped while merging (a byte-order
    // mark, a comment) as a failure, after writing the file in full: what
    // is on disk decides.
    if (store.status() != QSettings::NoError && valueOnDisk(file.path, key) != value) {
        // Failed indeed (a full disk): take the change back, so reads go on
        // giving what is on disk.
        if (previous.isValid())
            store.setValue(key, previous);
        else
            store.remove(key);
        fail("the settings file cannot be written");
    }
}

} // namespace cookiora
