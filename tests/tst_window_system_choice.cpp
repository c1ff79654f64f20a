// Which window system the program asks Qt for: X11 first on a Wayland desktop
// that runs XWayland, Qt's own choice everywhere else.

#include "platform/window_system_choice.h"

#include <QTest>
#include <vector>

using namespace cookiora;

// A data-driven test: choice_data fills the rows, choice runs once per row, and
// commandLineGainsThePlatform checks how argv is rewritten.
class TestWindowSystemChoice : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void commandLineGainsThePlatform();
};

void TestWindowSystemChoice::choice_data() {
    // The environment as "NAME=value" pairs (empty value: unset), the
    // command line's arguments, and the list asked for (empty: Qt's choice).
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("asked");
    // A semicolon list that Qt tries in order, so xcb comes first and wayland is the fallback.
    const QByteArray x11First = "xcb;wayland";
    QTest::newRow("Wayland with XWayland")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << QStringList{} << x11First;
    // XDG_SESSION_TYPE alone marks the session as Wayland, and DISPLAY shows that XWayland is
    // there.
    QTest::newRow("Wayland session named only by its type")
        << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:0"} << QStringList{} << x11First;
    // Without DISPLAY there is no X server to ask for, so the choice stays with Qt.
    QTest::newRow("Wayland without XWayland")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland"} << QStringList{}
        << QByteArray();
    QTest::newRow("X11 desktop") << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=x11"}
                                 << QStringList{} << QByteArray();
    // A QT_QPA_PLATFORM the user already set wins, and nothing is asked.
    QTest::newRow("user chose in the environment")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM=wayland"}
        << QStringList{} << QByteArray();
    // Both spellings of the option, with the value as the next argument; addRow fills the row name
    // printf-style.
    for (const char* option : {"-platform", "--platform"})
        QTest::addRow("user chose with %s", option)
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
            << QStringList{option, "wayland"} << QByteArray();
    // Here the value is joined to the option by '=' in one argument.
    QTest::newRow("user chose with -platform=")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
        << QStringList{"-platform=wayland"} << QByteArray();
}

namespace {

// Clears every variable the rows use, so one row's values do not leak into the next, then sets
// each pair, split at its first '='.
void setEnvironment(const QStringList& environment) {
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
        qunsetenv(name);
    for (const QString& pair : environment) {
        const qsizetype equals = pair.indexOf(u'=');
        qputenv(pair.left(equals).toLatin1().constData(), pair.mid(equals + 1).toLatin1());
    }
}

} // namespace

void TestWindowSystemChoice::choice() {
#ifdef Q_OS_WIN
    QSKIP("Windows has one window system");
#endif
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, asked);
    setEnvironment(environment);
    // storage owns the bytes and argv points into them, so every push_back is done before any
    // pointer is taken; a later push could reallocate and leave the pointers dangling.
    std::vector<QByteArray> storage{"cookiora"};
    for (const QString& argument : arguments)
        storage.push_back(argument.toLatin1());
    std::vector<const char*> argv;
    for (const QByteArray& argument : storage)
        argv.push_back(argument.constData());
    QCOMPARE(preferredPlatform(int(argv.size()), argv.data()), asked);
}

void TestWindowSystemChoice::commandLineGainsThePlatform() {
#ifdef Q_OS_WIN
    QSKIP("Windows has one window system");
#endif
    // The list goes right after the program's name; the user's own
    // arguments follow unchanged.
    setEnvironment({"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"});
    // Writable arrays rather than string literals, because the function takes char**.
    char name[] = "cookiora", extra[] = "-reverse";
    char* original[] = {name, extra, nullptr};
    int argc = 2;
    char** argv = original;
    // Both argc and argv are passed by reference: argc grows from 2 to 4, and argv may come back
    // as a new array.
    preferWindowSystemThatKeepsOnTop(argc, argv);
    QCOMPARE(argc, 4);
    QCOMPARE(QByteArray(argv[1]), QByteArray("-platform"));
    QCOMPARE(QByteArray(argv[2]), QByteArray("xcb;wayland"));
    QCOMPARE(QByteArray(argv[3]), QByteArray("-reverse"));
    QCOMPARE(argv[4], nullptr);
    // The program name's pointer itself is kept, not a copy of it.
    QCOMPARE(argv[0], name);
}

QTEST_GUILESS_MAIN(TestWindowSystemChoice)
#include "tst_window_system_choice.moc"
