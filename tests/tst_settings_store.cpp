// The settings store: the character shift, the plain application and section,
// and the real per-user INI file, written by one process and read by the
// next, with the failures a user's machine can throw at it.

#include "app/settings_store.h"
#include "fake_platform.h"
#include "platform/user_settings.h"
#include "web/update_reminder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace cookiora;
using namespace cookiora::testing;

namespace {

// A child run of this same executable (so under the same application name)
// does one store operation, asked through the environment.
const char* const childVariable = "COOKIORA_STORE_CHILD";

QByteArray hexOf(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2).toHex();
}

QString fromHex(const QByteArray& hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

int runChild(const QByteArray& order) {
    UserSettings store;
    const QString key = QStringLiteral("Duration");
    if (order.startsWith("write:")) {
        try {
            WriteSetting(store, key, fromHex(order.mid(6)));
            return 0;
        } catch (const SettingsError&) {
            // What this same process reads after the failed write.
            QTextStream(stdout) << "failed, reads " << hexOf(ReadSetting(store, key));
            return 3;
        }
    }
    QTextStream(stdout) << hexOf(ReadSetting(store, key));
    return 0;
}

// Runs this executable once more for one store operation; `noRoom` runs it with
// no room to write any file, as on a full disk.
QByteArray runChildProcess(const QByteArray& order, const QString& configHome,
                           bool noRoom = false) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childVariable), QString::fromLatin1(order));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    child.setProcessEnvironment(env);
    if (noRoom)
        child.start(QStringLiteral("bash"),
                    {QStringLiteral("-c"), QStringLiteral("trap '' XFSZ; ulimit -f 0; exec \"$0\""),
                     QCoreApplication::applicationFilePath()});
    else
        child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(30000))
        return "hung";
    return child.readAllStandardOutput();
}

QString everyStorableCode() {
    QString text;
    for (int code = 0; code <= 170; ++code)
        text += QChar(code);
    return text;
}

QByteArray readAll(const QString& path) {
    // Opening a pipe or a device would block or never end.
    if (!QFileInfo(path).isFile())
        return QFileInfo(path).exists() ? QByteArray("not a file") : QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Damages the store's surroundings, given the test's folder and the store's
// path.
using Damage = std::function<void(const QString& temp, const QString& store)>;
Q_DECLARE_METATYPE(Damage)

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void encodeTable_data();
    void encodeTable();
    void decodeDropsLowAndForeignCharacters();
    void everyCodeUpTo170RoundTrips();
    void keysAreEncodedUnderPlainApplicationAndSection();

    void realStoreCarriesValueToNextProcess();
    void realStoreCreatesPrivateFolders();
    void realStoreFailures_data();
    void realStoreFailures();
    void realStoreDeniedByPermissions_data();
    void realStoreDeniedByPermissions();
    void realStoreLeavesOtherFilesAlone();
    void reminderReadsWhatQSettingsReads_data();
    void reminderReadsWhatQSettingsReads();
    void realStoreSetsDamagedFileAside_data();
    void realStoreSetsDamagedFileAside();
    void realStoreFullDiskKeepsOldValue();
    void superuserNeverWritesThroughAnotherUsersPlaces_data();
    void superuserNeverWritesThroughAnotherUsersPlaces();
    void realStoreDoesNotWaitForABusyLock();
    void realStoreFailedWriteIsNotKeptInMemory();

private:
    QString configHome() const { return temp->path() + QStringLiteral("/config"); }
    QString storePath() const {
        const QString app = SettingsApplication();
        return configHome() + u'/' + app + u'/' + app + QStringLiteral(".ini");
    }

    std::unique_ptr<QTemporaryDir> temp;
    QByteArray savedHome;
    QByteArray savedConfig;
};

void TestSettingsStore::init() {
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    savedHome = qgetenv("HOME");
    savedConfig = qgetenv("XDG_CONFIG_HOME");
    QDir(temp->path()).mkdir(QStringLiteral("home"));
    qputenv("HOME", (temp->path() + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
}

void TestSettingsStore::cleanup() {
    qputenv("HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfig);
    // Give back every permission a test took away, so the folder can go.
    QProcess::execute(QStringLiteral("chmod"),
                      {QStringLiteral("-R"), QStringLiteral("u+rwx"), temp->path()});
    temp.reset();
}

void TestSettingsStore::encodeTable_data() {
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("key name") << "Duration" << QByteArray::fromHex("99CAC7B6C9BEC4C3");
    QTest::newRow("letters") << "abc" << QByteArray::fromHex("B6B7B8");
    QTest::newRow("digit") << "1" << QByteArray::fromHex("86");
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("code 0 and 170")
        << QString(QChar(0)) + QChar(170) << QByteArray::fromHex("55FF");
    QTest::newRow("code 171 dropped")
        << QStringView(u"a\u00ABb").toString() << QByteArray::fromHex("B6B7");
    QTest::newRow("accented dropped")
        << QStringView(u"caf\u00E9!").toString() << QByteArray::fromHex("B8B6BB76");
    QTest::newRow("outside Latin-1 dropped")
        << QStringView(u"a\u20ACb\U0001F600c").toString() << QByteArray::fromHex("B6B7B8");
}

void TestSettingsStore::encodeTable() {
    QFETCH(QString, plain);
    QFETCH(QByteArray, stored);
    QCOMPARE(EncodeSetting(plain), QString::fromLatin1(stored));
}

void TestSettingsStore::decodeDropsLowAndForeignCharacters() {
    // A value typed into the store by hand: everything below code 85 (digits,
    // slash, space, capitals A to T) is gone, the rest shifted down.
    QCOMPARE(DecodeSetting(QStringLiteral("Hello 12/12/2026 Zz")),
             QString::fromLatin1("\x10\x17\x17\x1A\x05\x25"));
    QCOMPARE(DecodeSetting(QStringView(u"\u00B6\u0433\u00B7").toString()), QStringLiteral("ab"));
}

void TestSettingsStore::everyCodeUpTo170RoundTrips() {
    const QString all = everyStorableCode();
    const QString stored = EncodeSetting(all);
    QCOMPARE(stored.size(), all.size());
    for (const QChar c : stored)
        QVERIFY(c.unicode() >= 85 && c.unicode() <= 255);
    QCOMPARE(DecodeSetting(stored), all);
}

void TestSettingsStore::keysAreEncodedUnderPlainApplicationAndSection() {
    FakeSettings store;
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QString());
    WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("12/12/2026"));
    const QString app = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString key = app + QStringLiteral("/Settings/") + EncodeSetting("Duration");
    QCOMPARE(store.values.keys(), QStringList{key});
    QCOMPARE(store.values.value(key), EncodeSetting(QStringLiteral("12/12/2026")));
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QStringLiteral("12/12/2026"));
    store.values[key] = QStringLiteral("plain text");
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")),
             QString::fromLatin1("\x1B\x17\x0C\x14\x19\x1F\x10\x23\x1F"));
}

void TestSettingsStore::realStoreCarriesValueToNextProcess() {
    const QString value = everyStorableCode();
    QCOMPARE(runChildProcess("read", configHome()), hexOf(QString()));
    QCOMPARE(runChildProcess("write:" + hexOf(value), configHome()), QByteArray());
    QCOMPARE(runChildProcess("read", configHome()), hexOf(value));

    // An INI file named after the executable, the section plain, nothing of
    // the key or the value as plain text.
    const QByteArray file = readAll(storePath());
    QVERIFY(file.contains("[Settings]"));
    QVERIFY(!file.contains("Duration"));
    QVERIFY(!file.contains("ABCDEFGHIJ"));
    QVERIFY(!file.contains("0123456789"));

    // A second write replaces the value, and this process reads it too.
    QCOMPARE(runChildProcess("write:" + hexOf(QStringLiteral("1")), configHome()), QByteArray());
    UserSettings store;
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QStringLiteral("1"));
    QCOMPARE(ReadSetting(store, QStringLiteral("Other")), QString());
}

void TestSettingsStore::realStoreCreatesPrivateFolders() {
    UserSettings store;
    // Reading never creates anything.
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QString());
    QVERIFY(!QFileInfo::exists(configHome()));

    WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("x"));
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QStringLiteral("x"));
    for (const QString& folder : {configHome(), QFileInfo(storePath()).path()}) {
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
    }

    // Without XDG_CONFIG_HOME the store goes under ~/.config.
    qunsetenv("XDG_CONFIG_HOME");
    WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("y"));
    const QString app = SettingsApplication();
    QVERIFY(QFileInfo(temp->path() + QStringLiteral("/home/.config/") + app + u'/' + app +
                      QStringLiteral(".ini"))
                .isFile());
}

void TestSettingsStore::realStoreFailures_data() {
    // How the damage is made, given the test's folder and the store's path;
    // `readsEmpty` when reading finds no store at all rather than a broken
    // one; why the damage cannot be made on this machine, if it cannot.
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<bool>("readsEmpty");
    QTest::addColumn<QString>("cannotMake");
    QTest::newRow("no home") << Damage([](const QString&, const QString&) {
        qunsetenv("HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }) << false << QString();
    QTest::newRow("relative home") << Damage([](const QString&, const QString&) {
        qputenv("HOME", "home");
        qputenv("XDG_CONFIG_HOME", "config");
    }) << false << QString();
    QTest::newRow("config location is a file") << Damage([](const QString& temp, const QString&) {
        writeFile(temp + QStringLiteral("/file"), "x");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(temp + QStringLiteral("/file")));
    }) << true << QString();
    QTest::newRow("config parent missing") << Damage([](const QString& temp, const QString&) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(temp + QStringLiteral("/a/b/c")));
    }) << true << QString();
    QTest::newRow("store is a folder")
        << Damage([](const QString&, const QString& store) { QVERIFY(QDir().mkdir(store)); })
        << false << QString();
    QTest::newRow("store is a pipe") << Damage([](const QString&, const QString& store) {
        QCOMPARE(::mkfifo(QFile::encodeName(store).constData(), 0600), 0);
    }) << false << QString();
    QTest::newRow("store links to a device") << Damage([](const QString&, const QString& store) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), store));
    }) << false << QString();
    QTest::newRow("lock is a pipe") << Damage([](const QString&, const QString& store) {
        QCOMPARE(::mkfifo(QFile::encodeName(store + QStringLiteral(".lock")).constData(), 0600), 0);
    }) << true << QString();
    QTest::newRow("store belongs to another user")
        << Damage([](const QString&, const QString& store) {
               writeFile(store, "[Settings]\n");
               QCOMPARE(::chown(QFile::encodeName(store).constData(), 65534, 65534), 0);
           })
        << false
        << (::geteuid() == 0 ? QString()
                             : QStringLiteral("making a file of another user needs root"));
}

void TestSettingsStore::realStoreFailures() {
    QFETCH(Damage, damage);
    QFETCH(bool, readsEmpty);
    QFETCH(QString, cannotMake);
    if (!cannotMake.isEmpty())
        QSKIP(qPrintable(cannotMake));
    QDir().mkpath(QFileInfo(storePath()).path());
    damage(temp->path(), storePath());
    if (QTest::currentTestFailed())
        return;
    const QByteArray before = readAll(storePath());

    UserSettings store;
    if (readsEmpty)
        QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QString());
    else
        QVERIFY_THROWS_EXCEPTION(SettingsError, ReadSetting(store, QStringLiteral("Duration")));
    QVERIFY_THROWS_EXCEPTION(SettingsError,
                             WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("x")));
    // A file that is not the program's to read is left exactly as it was.
    QCOMPARE(readAll(storePath()), before);
    QVERIFY(!QFileInfo::exists(storePath() + QStringLiteral(".damaged")));
    QVERIFY(!QFileInfo::exists(temp->path() + QStringLiteral("/a")));
}

void TestSettingsStore::realStoreDeniedByPermissions_data() {
    QTest::addColumn<QString>("denied");
    QTest::newRow("unreadable file") << "file";
    QTest::newRow("unreadable file, read-only folder") << "file and folder";
    QTest::newRow("read-only folder") << "folder";
    QTest::newRow("read-only config location") << "config";
}

// Run as root, tests/run_unprivileged.sh runs these rows again as an
// ordinary user.
void TestSettingsStore::realStoreDeniedByPermissions() {
    if (::geteuid() == 0)
        QSKIP("permissions do not bind the superuser");
    QFETCH(QString, denied);
    UserSettings store;
    const QString folder = QFileInfo(storePath()).path();
    const QString aside = storePath() + QStringLiteral(".damaged");
    if (denied == u"config") {
        QDir().mkpath(configHome());
        QFile::setPermissions(configHome(), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY_THROWS_EXCEPTION(SettingsError, WriteSetting(store, "Duration", "x"));
        QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QString());
        return;
    }
    WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("old"));
    const QByteArray before = readAll(storePath());
    if (denied == u"file") {
        // A file of the user's that cannot be read is kept beside the store,
        // and a fresh store starts.
        QFile::setPermissions(storePath(), {});
        QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QString());
        QVERIFY(!QFileInfo::exists(storePath()));
        WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("new"));
        QCOMPARE(runChildProcess("read", configHome()), hexOf(QStringLiteral("new")));
        QFile::setPermissions(aside, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(readAll(aside), before);
        return;
    }
    if (denied == u"file and folder") {
        // Nowhere to keep it: it stays where it is, untouched.
        QFile::setPermissions(storePath(), {});
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY_THROWS_EXCEPTION(SettingsError, ReadSetting(store, QStringLiteral("Duration")));
    } else {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    QVERIFY_THROWS_EXCEPTION(SettingsError, WriteSetting(store, "Duration", "new"));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(storePath(), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(readAll(storePath()), before);
    QVERIFY(!QFileInfo::exists(aside));
    // What is read is what is on disk, not the write that failed.
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QStringLiteral("old"));
    QCOMPARE(runChildProcess("read", configHome()), hexOf(QStringLiteral("old")));
}

void TestSettingsStore::realStoreLeavesOtherFilesAlone() {
    const QString folder = QFileInfo(storePath()).path();
    QDir().mkpath(folder);
    const QStringList others = {configHome() + QStringLiteral("/other.conf"),
                                folder + QStringLiteral("/notes.txt")};
    for (const QString& path : others)
        writeFile(path, "keep me\n");
    // A value the program wrote earlier, with a hand-made comment beside it.
    writeFile(storePath(), "; mine\n[Other]\nkey=1\n");

    UserSettings store;
    WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("x"));
    for (const QString& path : others)
        QCOMPARE(readAll(path), QByteArray("keep me\n"));
    QCOMPARE(store.read(SettingsApplication(), QStringLiteral("Other"), QStringLiteral("key")),
             QStringLiteral("1"));
    QCOMPARE(
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
        QStringList({QStringLiteral("notes.txt"), SettingsApplication() + QStringLiteral(".ini")}));
}

void TestSettingsStore::reminderReadsWhatQSettingsReads_data() {
    // The program's own file, last reminder 22 days ago, with what an editor
    // or a user may add to it: bytes QSettings reads past.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf") << QByteArray();
    QTest::newRow("comment line") << QByteArray("# note\n") << QByteArray();
    QTest::newRow("stray line") << QByteArray() << QByteArray("just some words\n");
    QTest::newRow("not UTF-8") << QByteArray() << QByteArray("[Other]\nx=\xff\xfe\xc0\n");
    QTest::newRow("null bytes") << QByteArray() << QByteArray("\0\0\0\n", 4);
    QTest::newRow("all of them") << QByteArray("\xef\xbb\xbf# note\n")
                                 << QByteArray("stray\n[Other]\nx=\xff\n");
}

void TestSettingsStore::reminderReadsWhatQSettingsReads() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    FakeSystem fakes;
    const QDate today = fakes.clock.date;
    UserSettings store;
    WriteSetting(store, QStringLiteral("Duration"), ReminderDateText(today.addDays(-22)));
    writeFile(storePath(), before + readAll(storePath()) + after);

    // The program's start, on the real store: the question comes, and
    // today's date reaches the disk, whatever QSettings says about the lines
    // it skipped.
    Platform platform{fakes.random,   fakes.clock, fakes.messages, fakes.process,
                      fakes.launcher, store,       fakes.instance};
    Program program(platform);
    modHelp::UpdateReminder(program);
    QCOMPARE(fakes.messages.shown.size(), 1);
    QCOMPARE(runChildProcess("read", configHome()), hexOf(ReminderDateText(today)));
    // The next start on the same day asks nothing.
    Program again(platform);
    modHelp::UpdateReminder(again);
    QCOMPARE(fakes.messages.shown.size(), 1);
    QVERIFY(!QFileInfo::exists(storePath() + QStringLiteral(".damaged")));
}

void TestSettingsStore::realStoreSetsDamagedFileAside_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("unclosed section") << QByteArray("[Settings\nkey=1\n");
    QTest::newRow("huge") << "[Settings]\n" + QByteArray(1 << 20, 'x') + "=y\n";
}

void TestSettingsStore::realStoreSetsDamagedFileAside() {
    QFETCH(QByteArray, bytes);
    QDir().mkpath(QFileInfo(storePath()).path());
    const QString aside = storePath() + QStringLiteral(".damaged");
    for (int time = 1; time <= 2; ++time) {
        writeFile(storePath(), bytes + QByteArray::number(time));
        UserSettings store;
        // As on a first run: nothing to read, then a fresh store.
        QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QString());
        WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("new"));
        QCOMPARE(runChildProcess("read", configHome()), hexOf(QStringLiteral("new")));
    }
    // Each damaged file is kept whole, the first never overwritten.
    QCOMPARE(readAll(aside), bytes + "1");
    QCOMPARE(readAll(aside + QStringLiteral("-2")), bytes + "2");

    // Writing first sets it aside just the same.
    writeFile(storePath(), bytes);
    UserSettings store;
    WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("newer"));
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QStringLiteral("newer"));
    QCOMPARE(readAll(aside + QStringLiteral("-3")), bytes);
}

void TestSettingsStore::realStoreFullDiskKeepsOldValue() {
    QCOMPARE(runChildProcess("write:" + hexOf(QStringLiteral("old")), configHome()), QByteArray());
    const QByteArray before = readAll(storePath());
    QCOMPARE(runChildProcess("write:" + hexOf(QStringLiteral("new")), configHome(), true),
             "failed, reads " + hexOf(QStringLiteral("old")));
    QCOMPARE(readAll(storePath()), before);
}

namespace {

// Makes `path` (a link itself, not its target) belong to the other user.
void giveAway(const QString& path) {
    QCOMPARE(::lchown(QFile::encodeName(path).constData(), 65534, 65534), 0);
}

} // namespace

void TestSettingsStore::superuserNeverWritesThroughAnotherUsersPlaces_data() {
    // Another user's home, given to the superuser's copy as $HOME (sudo -E,
    // su -m), and what that user planted there; `victim` is a file of the
    // superuser's. Given the home's path, the store's file name and the
    // victim's folder.
    QTest::addColumn<std::function<void(const QString&, const QString&, const QString&)>>("plant");
    using Plant = std::function<void(const QString&, const QString&, const QString&)>;
    QTest::newRow("the file links to the victim")
        << Plant([](const QString& home, const QString& name, const QString& victims) {
               QVERIFY(QDir().mkpath(home + QStringLiteral("/.config/") + name));
               giveAway(home + QStringLiteral("/.config"));
               giveAway(home + QStringLiteral("/.config/") + name);
               const QString link =
                   home + QStringLiteral("/.config/") + name + u'/' + name + QStringLiteral(".ini");
               QVERIFY(QFile::link(victims + QStringLiteral("/victim"), link));
               giveAway(link);
           });
    QTest::newRow("the program's folder links to the victim's")
        << Plant([](const QString& home, const QString& name, const QString& victims) {
               QVERIFY(QFile::rename(victims + QStringLiteral("/victim"),
                                     victims + u'/' + name + QStringLiteral(".ini")));
               QVERIFY(QDir().mkpath(home + QStringLiteral("/.config")));
               giveAway(home + QStringLiteral("/.config"));
               QVERIFY(QFile::link(victims, home + QStringLiteral("/.config/") + name));
               giveAway(home + QStringLiteral("/.config/") + name);
           });
    QTest::newRow("the config folder links to the superuser's")
        << Plant([](const QString& home, const QString& name, const QString& victims) {
               QVERIFY(QDir().mkpath(victims + u'/' + name));
               QVERIFY(QFile::rename(victims + QStringLiteral("/victim"),
                                     victims + u'/' + name + u'/' + name + QStringLiteral(".ini")));
               QVERIFY(QFile::link(victims, home + QStringLiteral("/.config")));
               giveAway(home + QStringLiteral("/.config"));
           });
    QTest::newRow("the lock links to the victim")
        << Plant([](const QString& home, const QString& name, const QString& victims) {
               QVERIFY(QDir().mkpath(home + QStringLiteral("/.config/") + name));
               giveAway(home + QStringLiteral("/.config"));
               giveAway(home + QStringLiteral("/.config/") + name);
               const QString link = home + QStringLiteral("/.config/") + name + u'/' + name +
                                    QStringLiteral(".ini.lock");
               QVERIFY(QFile::link(victims + QStringLiteral("/victim"), link));
               giveAway(link);
           });
    QTest::newRow("the superuser's folders in the other user's home")
        << Plant([](const QString& home, const QString& name, const QString&) {
               // Made by an earlier run, say: the other user may rename
               // them away and put links in their place at any moment.
               QVERIFY(QDir().mkpath(home + QStringLiteral("/.config/") + name));
               writeFile(home + QStringLiteral("/.config/") + name + u'/' + name +
                             QStringLiteral(".ini"),
                         "[Settings]\n");
           });
    QTest::newRow("nothing yet in the other user's home")
        << Plant([](const QString&, const QString&, const QString&) {});
}

// The superuser's copy started with another user's home: everything it
// would write through belongs to that user, so it writes nothing at all.
void TestSettingsStore::superuserNeverWritesThroughAnotherUsersPlaces() {
    if (::geteuid() != 0)
        QSKIP("only the superuser can be led onto another user's files");
    using Plant = std::function<void(const QString&, const QString&, const QString&)>;
    QFETCH(Plant, plant);
    const QString home = temp->path() + QStringLiteral("/other");
    const QString victims = temp->path() + QStringLiteral("/root-only");
    QVERIFY(QDir().mkpath(home));
    QVERIFY(QDir().mkpath(victims));
    giveAway(home);
    writeFile(victims + QStringLiteral("/victim"), "precious\n");
    QFile::setPermissions(victims + QStringLiteral("/victim"),
                          QFile::ReadOwner | QFile::WriteOwner);
    plant(home, SettingsApplication(), victims);
    if (QTest::currentTestFailed())
        return;
    qputenv("HOME", QFile::encodeName(home));
    qunsetenv("XDG_CONFIG_HOME");
    const auto listing = [&] {
        QStringList all;
        for (const QString& folder : {home, victims}) {
            QDirIterator it(folder,
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                all << path + u' ' + QString::fromLatin1(readAll(path).toHex());
            }
        }
        return all;
    };
    const QStringList before = listing();

    UserSettings store;
    try {
        ReadSetting(store, QStringLiteral("Duration"));
    } catch (const SettingsError&) {
    }
    QVERIFY_THROWS_EXCEPTION(SettingsError,
                             WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("x")));
    QCOMPARE(listing(), before);
}

void TestSettingsStore::realStoreDoesNotWaitForABusyLock() {
    // Another live process holds the store's lock (this test's own process
    // stands in for it), as when a process id is reused after a crash: the
    // write is left out at once instead of waiting for the lock to age.
    UserSettings store;
    WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("old"));
    const QByteArray before = readAll(storePath());
    const QByteArray lock = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                            QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() +
                            '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
    writeFile(storePath() + QStringLiteral(".lock"), lock);
    QElapsedTimer timer;
    timer.start();
    QVERIFY_THROWS_EXCEPTION(
        SettingsError, WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("new")));
    qInfo() << "left out after" << timer.elapsed() << "ms";
    QCOMPARE(readAll(storePath() + QStringLiteral(".lock")), lock);
    QCOMPARE(readAll(storePath()), before);
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QStringLiteral("old"));
    // The lock of a process that has ended (a crash) is cleared, and the
    // write goes through.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    QVERIFY(ended.waitForStarted(10000));
    const qint64 pid = ended.processId();
    QVERIFY(ended.waitForFinished(10000));
    writeFile(storePath() + QStringLiteral(".lock"),
              QByteArray::number(pid) + "\ntrue\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("new"));
    QCOMPARE(runChildProcess("read", configHome()), hexOf(QStringLiteral("new")));
}

void TestSettingsStore::realStoreFailedWriteIsNotKeptInMemory() {
    // QSettings holds its lock, then cannot open the file it writes (no
    // file descriptor left): the write fails half-way. What this process
    // reads afterwards is what is on disk, and the value that failed is not
    // written later, unasked, along with another one.
    UserSettings store;
    WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("old"));
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QStringLiteral("old"));
    // Room for exactly one more open file: the lock's.
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const auto room = [] {
        std::vector<int> opened;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            opened.push_back(fd);
        for (const int fd : opened)
            ::close(fd);
        return opened.size();
    };
    rlimit tight = saved;
    for (tight.rlim_cur = 1; tight.rlim_cur < 4096; ++tight.rlim_cur) {
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        if (room() == 1)
            break;
    }
    bool failed = false;
    try {
        WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("new"));
    } catch (const SettingsError&) {
        failed = true;
    }
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    QVERIFY(failed);
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QStringLiteral("old"));
    store.write(SettingsApplication(), QStringLiteral("Other"), QStringLiteral("key"),
                QStringLiteral("1"));
    QCOMPARE(runChildProcess("read", configHome()), hexOf(QStringLiteral("old")));
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QByteArray child = qgetenv(childVariable);
    if (!child.isEmpty())
        return runChild(child);
    TestSettingsStore suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_settings_store.moc"
