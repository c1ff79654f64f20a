// The per-user lock behind the single-instance guard, in private runtime and
// temp folders.

#include "platform/instance_lock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <unistd.h>

using namespace cookiora;

class TestInstanceLock : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneHolderAtATime();
    void unusableRuntimeFolderFallsBackToTemp_data();
    void unusableRuntimeFolderFallsBackToTemp();
    void nowhereToLockStillStarts();

private:
    QString lockName() const { return QStringLiteral("cookiora-%1.lock").arg(getuid()); }

    std::unique_ptr<QTemporaryDir> runtime_;
    std::unique_ptr<QTemporaryDir> temp_;
    QByteArray savedRuntime_;
    QByteArray savedTemp_;
};

void TestInstanceLock::init() {
    savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    savedTemp_ = qgetenv("TMPDIR");
    runtime_ = std::make_unique<QTemporaryDir>();
    temp_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_->path()));
    qputenv("TMPDIR", QFile::encodeName(temp_->path()));
}

void TestInstanceLock::cleanup() {
    qputenv("XDG_RUNTIME_DIR", savedRuntime_);
    qputenv("TMPDIR", savedTemp_);
}

void TestInstanceLock::oneHolderAtATime() {
    auto first = std::make_unique<InstanceLock>();
    QVERIFY(!first->previousInstance());
    QVERIFY(!first->previousInstance()); // asking again changes nothing
    QVERIFY(QFile::exists(QDir(runtime_->path()).filePath(lockName())));
    InstanceLock second;
    QVERIFY(second.previousInstance());
    QVERIFY(second.previousInstance());
    // Once the holder is gone (its process ended), the next start is free.
    first.reset();
    InstanceLock third;
    QVERIFY(!third.previousInstance());
    QVERIFY(second.previousInstance());
}

void TestInstanceLock::unusableRuntimeFolderFallsBackToTemp_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("not set") << "unset";
    QTest::newRow("missing") << "missing";
    QTest::newRow("not a folder") << "file";
    QTest::newRow("not writable") << "read-only";
    QTest::newRow("lock path is a symlink") << "symlink";
    QTest::newRow("lock file owned by another user") << "foreign";
}

void TestInstanceLock::unusableRuntimeFolderFallsBackToTemp() {
    QFETCH(QString, fault);
    const QString runtime = runtime_->path();
    const QString lock = QDir(runtime).filePath(lockName());
    if (fault == u"unset") {
        qunsetenv("XDG_RUNTIME_DIR");
    } else if (fault == u"missing") {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime + QStringLiteral("/gone")));
    } else if (fault == u"file") {
        QFile file(runtime + QStringLiteral("/plain"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(file.fileName()));
    } else if (fault == u"read-only") {
        // Root writes anywhere; /proc refuses even root a new file.
        qputenv("XDG_RUNTIME_DIR", "/proc");
    } else if (fault == u"symlink") {
        const QString target = runtime + QStringLiteral("/elsewhere");
        QVERIFY(QFile::link(target, lock));
    } else {
        if (getuid() != 0)
            QSKIP("making a file of another user needs root");
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadOther | QFileDevice::WriteOther);
        QCOMPARE(::chown(QFile::encodeName(lock).constData(), 65534, 65534), 0);
    }

    // The program starts, and the guard still works, through the temp folder.
    InstanceLock first;
    QVERIFY(!first.previousInstance());
    QVERIFY(QFile::exists(QDir(temp_->path()).filePath(lockName())));
    InstanceLock second;
    QVERIFY(second.previousInstance());
    if (fault == u"symlink")
        QVERIFY(!QFile::exists(runtime + QStringLiteral("/elsewhere")));
}

void TestInstanceLock::nowhereToLockStillStarts() {
    qputenv("XDG_RUNTIME_DIR", "/proc");
    qputenv("TMPDIR", "/proc");
    InstanceLock first;
    InstanceLock second;
    QVERIFY(!first.previousInstance());
    QVERIFY(!second.previousInstance());
}

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instance_lock.moc"
