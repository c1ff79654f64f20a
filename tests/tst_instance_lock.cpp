// The per-user lock behind the single-instance guard, held by real processes:
// each test uses a name of its own, apart from the program's copies and from
// other runs of these tests.

#include "platform/instance_lock.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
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

// Another user who takes the first `count` names of the lock: listening
// for calls, or bound and silent.
int squat(const QString& name, int count, bool listening) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0)
        return 2;
    std::vector<int> held;
    for (int index = 0; index < count; ++index) {
        QByteArray path = name.toUtf8();
        if (index > 0)
            path += '-' + QByteArray::number(index);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address),
                   socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(path.size()))) != 0)
            return 3;
        if (listening && ::listen(fd, 64) != 0)
            return 4;
        held.push_back(fd);
    }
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
    return squat(name, parts.value(2).toInt(), parts.value(3) == "listening");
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

QString freshName() {
    return QStringLiteral("cookiora-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate());
}

} // namespace

class TestInstanceLock : public QObject {
    Q_OBJECT
private slots:
    void oneHolderAtATime();
    void killedCopyLeavesNothingBehind();
    void tenCopiesAtOnceLeaveOne();
    void anotherUsersNameNeverBlocks_data();
    void anotherUsersNameNeverBlocks();
};

void TestInstanceLock::oneHolderAtATime() {
    const QString name = freshName();
    auto first = std::make_unique<InstanceLock>(name);
    QVERIFY(!first->previousInstance());
    QVERIFY(!first->previousInstance()); // asking again changes nothing
    InstanceLock second(name);
    QVERIFY(second.previousInstance());
    QVERIFY(second.previousInstance());
    // Another name is another program.
    InstanceLock other(freshName());
    QVERIFY(!other.previousInstance());
    // Once the holder is gone (its process ended), the next start is free.
    first.reset();
    InstanceLock third(name);
    QVERIFY(!third.previousInstance());
    QVERIFY(second.previousInstance());
}

void TestInstanceLock::killedCopyLeavesNothingBehind() {
    const QByteArray name = freshName().toUtf8();
    Child first("hold:" + name);
    QCOMPARE(first.line(), QByteArray("runs"));
    {
        Child second("hold:" + name);
        QCOMPARE(second.line(), QByteArray("refused"));
    }
    first.kill();
    Child next("hold:" + name);
    QCOMPARE(next.line(), QByteArray("runs"));
}

void TestInstanceLock::tenCopiesAtOnceLeaveOne() {
    const QByteArray name = freshName().toUtf8();
    std::vector<std::unique_ptr<Child>> copies;
    for (int i = 0; i < 10; ++i)
        copies.push_back(std::make_unique<Child>("hold:" + name));
    int running = 0;
    for (auto& copy : copies) {
        const QByteArray said = copy->line();
        QVERIFY2(said == "runs" || said == "refused", said.constData());
        running += said == "runs";
    }
    QCOMPARE(running, 1);
}

void TestInstanceLock::anotherUsersNameNeverBlocks_data() {
    QTest::addColumn<int>("squatted");
    QTest::addColumn<bool>("listening");
    QTest::newRow("the name, answering") << 1 << true;
    QTest::newRow("the name, silent") << 1 << false;
    QTest::newRow("three names") << 3 << true;
    QTest::newRow("every name") << 8 << true;
}

void TestInstanceLock::anotherUsersNameNeverBlocks() {
    if (::geteuid() != 0)
        QSKIP("taking a name as another user needs root");
    QFETCH(int, squatted);
    QFETCH(bool, listening);
    const QByteArray name = freshName().toUtf8();
    auto squatter = std::make_unique<Child>("squat:" + name + ':' + QByteArray::number(squatted) +
                                            ':' + (listening ? "listening" : "silent"));
    QCOMPARE(squatter->line(), QByteArray("ready"));

    // The program starts whatever the other user holds.
    InstanceLock first(QString::fromUtf8(name));
    QVERIFY(!first.previousInstance());
    InstanceLock second(QString::fromUtf8(name));
    if (squatted == 8) {
        // No name left to tell by: the program still starts.
        QVERIFY(!second.previousInstance());
        return;
    }
    // And still only once, also after the other user lets the names go.
    QVERIFY(second.previousInstance());
    squatter.reset();
    InstanceLock third(QString::fromUtf8(name));
    QVERIFY(third.previousInstance());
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
