// The per-user lock behind the single-instance guard, held by real processes:
// each test uses a name of its own, apart from the program's copies and from
// other runs of these tests.

#include "platform/instance_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

using namespace cookiora;

namespace {

const char* const childVariable = "COOKIORA_LOCK_CHILD";

// Blocks until the parent closes our standard input (or ends).
void waitForParent() {
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
}

// A copy of the program: says whether another copy runs, then holds on.
int holdLock(const QString& name) {
    InstanceLock lock(name);
    std::printf("%s\n", lock.previousInstance() ? "refused" : "runs");
    std::fflush(stdout);
    waitForParent();
    return 0;
}

// Another user who left a lock file in a folder of theirs and holds it.
int squat(const QString& folder) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0)
        return 2;
    InstanceLock lock(folder);
    if (lock.previousInstance())
        return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    waitForParent();
    return 0;
}

int runChild(const QByteArray& order) {
    const QList<QByteArray> parts = order.split(':');
    const QString name = QString::fromUtf8(parts.value(1));
    if (parts.value(0) == "hold")
        return holdLock(name);
    return squat(name);
}

// A child run of this executable, its first line read.
class Child {
public:
    explicit Child(const QByteArray& order) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(childVariable), QString::fromLatin1(order));
        process_.setProcessEnvironment(env);
        process_.start(QCoreApplication::applicationFilePath(), {});
    }
    ~Child() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished(10000);
    }
    QByteArray line() {
        while (!process_.canReadLine() && process_.waitForReadyRead(30000)) {
        }
        return process_.readLine().trimmed();
    }
    void kill() {
        process_.kill(); // SIGKILL: no handler of the child runs
        process_.waitForFinished(10000);
    }

private:
    QProcess process_;
};

// A folder of the user's own for one test's locks, apart from the
// program's copies and from other runs of these tests.
class Folder {
public:
    QString path() const { return dir_.path(); }
    QByteArray name() const { return dir_.path().toUtf8(); }

private:
    QTemporaryDir dir_;
};

} // namespace

class TestInstanceLock : public QObject {
    Q_OBJECT
private slots:
    void oneHolderAtATime();
    void killedCopyLeavesNothingBehind();
    void tenCopiesAtOnceLeaveOne();
    void refusedStartsLeaveNothingBehind();
    void anotherUsersLockNeverCounts();
};

void TestInstanceLock::oneHolderAtATime() {
    Folder folder;
    Folder another;
    auto first = std::make_unique<InstanceLock>(folder.path());
    QVERIFY(!first->previousInstance());
    QVERIFY(!first->previousInstance()); // asking again changes nothing
    InstanceLock second(folder.path());
    QVERIFY(second.previousInstance());
    QVERIFY(second.previousInstance());
    // Another place is another program.
    InstanceLock other(another.path());
    QVERIFY(!other.previousInstance());
    // Once the holder is gone (its process ended), the next start is free.
    first.reset();
    InstanceLock third(folder.path());
    QVERIFY(!third.previousInstance());
    QVERIFY(second.previousInstance());
}

void TestInstanceLock::killedCopyLeavesNothingBehind() {
    Folder folder;
    Child first("hold:" + folder.name());
    QCOMPARE(first.line(), QByteArray("runs"));
    {
        Child second("hold:" + folder.name());
        QCOMPARE(second.line(), QByteArray("refused"));
    }
    first.kill();
    Child next("hold:" + folder.name());
    QCOMPARE(next.line(), QByteArray("runs"));
}

void TestInstanceLock::tenCopiesAtOnceLeaveOne() {
    Folder folder;
    std::vector<std::unique_ptr<Child>> copies;
    for (int i = 0; i < 10; ++i)
        copies.push_back(std::make_unique<Child>("hold:" + folder.name()));
    int running = 0;
    for (auto& copy : copies) {
        const QByteArray said = copy->line();
        QVERIFY2(said == "runs" || said == "refused", said.constData());
        running += said == "runs";
    }
    QCOMPARE(running, 1);
}

void TestInstanceLock::refusedStartsLeaveNothingBehind() {
    // A user who starts the program over and over while it runs: each start
    // is refused, however many there were before, and the running copy
    // keeps nothing of them (no queue of callers, no open files).
    Folder folder;
    InstanceLock running(folder.path());
    QVERIFY(!running.previousInstance());
    const auto openFiles = [] {
        return QDir(QStringLiteral("/proc/self/fd"))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
            .size();
    };
    const qsizetype before = openFiles();
    for (int start = 0; start < 5000; ++start) {
        InstanceLock again(folder.path());
        if (!again.previousInstance())
            QFAIL(qPrintable(QStringLiteral("start %1 was let through").arg(start)));
        QCoreApplication::processEvents();
    }
    QCOMPARE(openFiles(), before);
}

void TestInstanceLock::anotherUsersLockNeverCounts() {
    if (::geteuid() != 0)
        QSKIP("a lock of another user needs root");
    // Another user's folder, holding a lock that user keeps taken: it is no
    // copy of this user's, and it never stops this user's program.
    Folder folder;
    QCOMPARE(::chown(folder.name().constData(), 65534, 65534), 0);
    Child squatter("squat:" + folder.name());
    QCOMPARE(squatter.line(), QByteArray("ready"));
    InstanceLock first(folder.path());
    QVERIFY(!first.previousInstance());
    InstanceLock second(folder.path());
    QVERIFY(!second.previousInstance());
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QByteArray child = qgetenv(childVariable);
    if (!child.isEmpty())
        return runChild(child);
    TestInstanceLock suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_instance_lock.moc"
