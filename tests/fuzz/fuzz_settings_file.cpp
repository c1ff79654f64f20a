// Any bytes as the settings file on disk: the store's read and the update
// reminder's reading of the date never crash or hang, and a file the store
// cannot use is never lost: it is either still in place, byte for byte, or
// kept beside the store as <file>.damaged.

#include "app/settings_store.h"
#include "platform/user_settings.h"
#include "web/update_reminder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

QTemporaryDir* work = nullptr;

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    work = &dir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cookiora;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // QSettings reads a file afresh whenever it is not writing it, and keeps
    // what it read of each path: one path for every input keeps memory flat.
    const QString config = work->path();
    const QString app = SettingsApplication();
    const QString folder = config + u'/' + app;
    const QString path = folder + u'/' + app + QStringLiteral(".ini");
    QFile::remove(path + QStringLiteral(".damaged"));
    QDir().mkpath(folder);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            std::abort();
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));

    const QDate today(2026, 12, 12);
    UserSettings store;
    try {
        const QString stored = ReadSetting(store, QStringLiteral("Duration"));
        const QDate last = ReminderDate(stored, today);
        if (last.isValid() && ReminderDate(ReminderDateText(last), today) != last)
            std::abort();
    } catch (const SettingsError&) {
    }
    if (contents(path) != bytes && contents(path + QStringLiteral(".damaged")) != bytes)
        std::abort();

    // The same bytes read as a stored date text.
    const QDate direct = ReminderDate(QString::fromLatin1(bytes), today);
    if (direct.isValid() && ReminderDate(ReminderDateText(direct), today) != direct)
        std::abort();
    return 0;
}
