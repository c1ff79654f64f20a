#include "user_settings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>
#include <unistd.h>

// The values live in $XDG_CONFIG_HOME/<application>/<application>.ini (or
// ~/.config/...), one INI section per settings section. The file is only
// ever touched through QSettings, and only after it has been checked: a
// file that is not a small INI text of this program's kind is reported and
// left exactly as it is, never rewritten.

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

bool isIniText(const QByteArray& bytes) {
    if (bytes.contains('\0'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return false;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.contains(u'=') ||
            (line.startsWith(u'[') && line.endsWith(u']')))
            continue;
        return false;
    }
    return true;
}

// Throws unless `path` is missing or a readable, small INI text. Anything but
// a regular file (a folder, a pipe, a device) is refused before it is opened,
// since opening a pipe would block.
void checkFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        if (info.isSymLink())
            fail("the settings file is a dangling link");
        return;
    }
    if (!info.isFile())
        fail("the settings file is not a regular file");
    if (info.size() > largestFile)
        fail("the settings file is damaged");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("the settings file cannot be read");
    const QByteArray bytes = file.read(largestFile + 1);
    if (file.error() != QFileDevice::NoError)
        fail("the settings file cannot be read");
    if (bytes.size() > largestFile || !isIniText(bytes))
        fail("the settings file is damaged");
}

// QSettings guards its writes with "<file>.lock" and reads that file when it
// exists; a pipe there would block it.
void checkLock(const QString& path) {
    const QFileInfo lock(path + QStringLiteral(".lock"));
    if ((lock.exists() || lock.isSymLink()) && !lock.isFile())
        fail("the settings lock is not a regular file");
}

// Creates the config location (when only its last level is missing) and the
// application's folder, private to the user as XDG asks. Never a home folder
// or a chain of parents.
void makeFolders(const StoreFile& file) {
    for (const QString& folder : {configLocation(), file.folder}) {
        const QFileInfo info(folder);
        if (info.isDir())
            continue;
        if (info.exists() || info.isSymLink())
            fail("the settings folder is not a folder");
        if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            fail("the settings folder cannot be created");
    }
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

} // namespace

QString UserSettings::read(const QString& application, const QString& section,
                           const QString& name) {
    const StoreFile file = storeFile(application);
    const QString key = keyOf(section, name);
    checkFile(file.path);
    if (!QFileInfo::exists(file.path))
        return {};
    const QSettings store(file.path, QSettings::IniFormat);
    // Only the reading counts here; see write() for why a write may be retried.
    if (store.status() == QSettings::FormatError)
        fail("the settings file is damaged");
    return textOf(store.value(key));
}

void UserSettings::write(const QString& application, const QString& section, const QString& name,
                         const QString& value) {
    const StoreFile file = storeFile(application);
    const QString key = keyOf(section, name);
    checkFile(file.path);
    checkLock(file.path);
    makeFolders(file);
    // QSettings keeps a change it failed to save in a cache shared by the
    // whole process, and a later read would see it, or save it, unasked. So
    // what can be known to fail is refused before the change is made.
    if (!isWritable(file.folder) || (QFileInfo::exists(file.path) && !isWritable(file.path)))
        fail("the settings file cannot be written");
    QSettings store(file.path, QSettings::IniFormat);
    if (store.status() != QSettings::NoError)
        fail("the settings file is damaged");
    const QVariant previous = store.value(key);
    store.setValue(key, value);
    // The program ends without destructors: the value must be on disk now.
    store.sync();
    if (store.status() != QSettings::NoError) {
        // Failed anyway (a full disk): take the change back, so reads go on
        // giving what is on disk.
        if (previous.isValid())
            store.setValue(key, previous);
        else
            store.remove(key);
        fail("the settings file cannot be written");
    }
}

} // namespace cookiora
