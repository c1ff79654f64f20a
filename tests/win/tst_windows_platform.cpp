// The Windows platform layer on a real Windows (or Wine): the settings in the
// current user's registry as ANSI strings, the named mutex of the
// single-instance guard, ending the process at once, and stacking calls
// that reach only real windows. COOKIORA_ANSI_CODE_PAGE
// names the code page the run expects (1252 unless set): the rows that hold
// bytes of code page 1252 run under it alone, the round trips under any.

#include "app/settings_store.h"
#include "platform/instance_lock.h"
#include "platform/real_platform.h"
#include "platform/user_settings.h"
#include "platform/window_stacking.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <vector>
#include <windows.h>

using namespace cookiora;

namespace {

const char* const childVariable = "COOKIORA_WIN_CHILD";

QByteArray settingsKey() {
    return "Software\\" + SettingsApplication().toLocal8Bit() + "\\Settings";
}

void deleteSettingsKey() {
    RegDeleteTreeA(HKEY_CURRENT_USER,
                   ("Software\\" + SettingsApplication().toLocal8Bit()).constData());
}

struct StoredValue {
    DWORD type = 0;
    QByteArray name;
    QByteArray data;
};

// Every value in the settings key, as an ANSI program reads it.
QList<StoredValue> storedValues() {
    QList<StoredValue> values;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, settingsKey().constData(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return values;
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD nameSize = sizeof name;
        BYTE data[1024];
        DWORD dataSize = sizeof data;
        DWORD type = 0;
        if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &dataSize) !=
            ERROR_SUCCESS)
            break;
        values.append({type, QByteArray(name, nameSize),
                       QByteArray(reinterpret_cast<const char*>(data), dataSize)});
    }
    RegCloseKey(key);
    return values;
}

// What a child run of this executable does, asked through the environment.
int runChild(const QByteArray& order) {
    if (order == "hold-lock") {
        InstanceLock lock;
        std::printf("%s\n", lock.previousInstance() ? "refused" : "held");
        std::fflush(stdout);
        Sleep(60000);
        return 0;
    }
    if (order == "write-and-end") {
        // Something that would write when destroyed: ending at once must not
        // let it.
        struct Noisy {
            ~Noisy() { std::printf("destructor ran\n"); }
        } noisy;
        // As every DLL of the program: its process-exit code must not run.
        if (!LoadLibraryW(L"exit_witness.dll"))
            return 3;
        UserSettings store;
        WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("12/12/2026"));
        ImmediateExit().endProcess();
    }
    return 2;
}

} // namespace

class TestWindowsPlatform : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { deleteSettingsKey(); }
    void cleanupTestCase() { deleteSettingsKey(); }

    void durationIsStoredAsAnsiBytes();
    void valuesGoThroughTheAnsiCodePage_data();
    void valuesGoThroughTheAnsiCodePage();
    void missingValueReadsEmpty();
    void valuesRoundTripInTheCodePage_data();
    void valuesRoundTripInTheCodePage();
    void valueOfAnotherTypeStartsAfresh_data();
    void valueOfAnotherTypeStartsAfresh();
    void endingAtOnceKeepsTheValueAndRunsNothing();

    void oneHolderOfTheMutexAtATime();
    void killedHolderBlocksNothing();

    void stackingLeavesOtherWindowsAlone();
};

void TestWindowsPlatform::initTestCase() {
    bool given = false;
    const int expected = qEnvironmentVariableIntValue("COOKIORA_ANSI_CODE_PAGE", &given);
    QCOMPARE(GetACP(), given ? UINT(expected) : 1252u);
}

void TestWindowsPlatform::durationIsStoredAsAnsiBytes() {
    if (GetACP() != 1252)
        QSKIP("the bytes below are those of code page 1252");
    UserSettings store;
    WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("12/12/2026"));

    const QList<StoredValue> values = storedValues();
    QCOMPARE(values.size(), 1);
    QCOMPARE(values[0].type, DWORD(REG_SZ));
    QCOMPARE(values[0].name.toHex(' '), QByteArray("99 ca c7 b6 c9 be c4 c3"));
    // Each character's code plus 85, and the closing null.
    QCOMPARE(values[0].data.toHex(' '), QByteArray("86 87 84 86 87 84 87 85 87 8b 00"));
    // A Unicode reader sees the same name as characters of code page 1252.
    HKEY key = nullptr;
    QCOMPARE(RegOpenKeyExW(HKEY_CURRENT_USER,
                           QString::fromLocal8Bit(settingsKey()).toStdWString().c_str(), 0,
                           KEY_READ, &key),
             LSTATUS(ERROR_SUCCESS));
    wchar_t name[64];
    DWORD nameSize = 64;
    QCOMPARE(RegEnumValueW(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
             LSTATUS(ERROR_SUCCESS));
    RegCloseKey(key);
    QCOMPARE(QString::fromWCharArray(name, int(nameSize)), QStringLiteral("\u2122ÊÇ¶É¾ÄÃ"));

    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QStringLiteral("12/12/2026"));
}

void TestWindowsPlatform::valuesGoThroughTheAnsiCodePage_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("readBack");
    // The euro sign is 0x80 in code page 1252 (not a Latin-1 code at all).
    QTest::newRow("euro sign") << QStringLiteral("\u20ac5") << QByteArray("d5 8a 00")
                               << QStringLiteral("\u20ac5");
    // Codes of 171 and above have no room left after the shift.
    QTest::newRow("accented letter dropped")
        << QStringLiteral("caf\u00e9") << QByteArray("b8 b6 bb 00") << QStringLiteral("caf");
    // Omega is not in code page 1252: left out, not stored as "?".
    QTest::newRow("outside the code page")
        << QStringLiteral("a\u03a9b") << QByteArray("b6 b7 00") << QStringLiteral("ab");
    QTest::newRow("empty") << QString() << QByteArray("00") << QString();
}

void TestWindowsPlatform::valuesGoThroughTheAnsiCodePage() {
    if (GetACP() != 1252)
        QSKIP("the bytes below are those of code page 1252");
    QFETCH(QString, written);
    QFETCH(QByteArray, stored);
    QFETCH(QString, readBack);
    UserSettings store;
    WriteSetting(store, QStringLiteral("Duration"), written);
    const QList<StoredValue> values = storedValues();
    QCOMPARE(values.size(), 1);
    QCOMPARE(values[0].data.toHex(' '), stored);
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), readBack);
}

void TestWindowsPlatform::missingValueReadsEmpty() {
    UserSettings store;
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QString());
    WriteSetting(store, QStringLiteral("Other"), QStringLiteral("x"));
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QString());
}

void TestWindowsPlatform::valuesRoundTripInTheCodePage_data() {
    QTest::addColumn<QString>("written");
    // Dates as the short formats write them: in a double-byte code page such
    // as 932 the digits' codes 86 to 8E are lead bytes, and "2" and "3" side
    // by side (86 88) would come back as a katakana dot (81 45).
    QTest::newRow("month first") << QStringLiteral("12/13/2026");
    QTest::newRow("year first") << QStringLiteral("2026/12/13");
    QTest::newRow("dotted, two digits") << QStringLiteral("13.12.26");
    QTest::newRow("every digit beside every other") << QStringLiteral("0123456789 9876543210");
}

void TestWindowsPlatform::valuesRoundTripInTheCodePage() {
    QFETCH(QString, written);
    UserSettings store;
    WriteSetting(store, QStringLiteral("Duration"), written);
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), written);
    // A second program run reads what the first wrote.
    UserSettings later;
    QCOMPARE(ReadSetting(later, QStringLiteral("Duration")), written);
    const QList<StoredValue> values = storedValues();
    QCOMPARE(values.size(), 1);
    QCOMPARE(values[0].type, DWORD(REG_SZ));
}

void TestWindowsPlatform::valueOfAnotherTypeStartsAfresh_data() {
    QTest::addColumn<DWORD>("type");
    QTest::addColumn<QByteArray>("data");
    const QByteArray expandable("%\0T\0E\0M\0P\0%\0\0\0", 14);
    QTest::newRow("REG_EXPAND_SZ") << DWORD(REG_EXPAND_SZ) << expandable;
    QTest::newRow("REG_BINARY") << DWORD(REG_BINARY) << QByteArray("\x86\x87\x84", 3);
    QTest::newRow("REG_DWORD") << DWORD(REG_DWORD) << QByteArray("\x01\0\0\0", 4);
    QTest::newRow("REG_QWORD") << DWORD(REG_QWORD) << QByteArray(8, '\x01');
    QTest::newRow("REG_MULTI_SZ") << DWORD(REG_MULTI_SZ)
                                  << QByteArray("a\0\0\0b\0\0\0\0\0\0\0", 12);
    QTest::newRow("REG_NONE") << DWORD(REG_NONE) << QByteArray();
}

void TestWindowsPlatform::valueOfAnotherTypeStartsAfresh() {
    QFETCH(DWORD, type);
    QFETCH(QByteArray, data);
    UserSettings store;
    // The value's name as the store writes it, then a value of another type
    // (a tool's, a hand edit) in its place.
    WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("12/12/2026"));
    HKEY key = nullptr;
    QCOMPARE(RegOpenKeyExW(HKEY_CURRENT_USER,
                           QString::fromLocal8Bit(settingsKey()).toStdWString().c_str(), 0,
                           KEY_READ | KEY_SET_VALUE, &key),
             LSTATUS(ERROR_SUCCESS));
    wchar_t name[64];
    DWORD nameSize = 64;
    QCOMPARE(RegEnumValueW(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
             LSTATUS(ERROR_SUCCESS));
    QCOMPARE(RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(data.constData()),
                            DWORD(data.size())),
             LSTATUS(ERROR_SUCCESS));
    RegCloseKey(key);
    QCOMPARE(storedValues().value(0).type, type);

    // It reads as none, as on a first run, so the next write starts afresh
    // and replaces it with a string value that reads back.
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QString());
    WriteSetting(store, QStringLiteral("Duration"), QStringLiteral("12/13/2026"));
    const QList<StoredValue> values = storedValues();
    QCOMPARE(values.size(), 1);
    QCOMPARE(values[0].type, DWORD(REG_SZ));
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QStringLiteral("12/13/2026"));
}

void TestWindowsPlatform::endingAtOnceKeepsTheValueAndRunsNothing() {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childVariable), QStringLiteral("write-and-end"));
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(QCoreApplication::applicationDirPath());
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(child.readAllStandardOutput(), QByteArray());
    UserSettings store;
    QCOMPARE(ReadSetting(store, QStringLiteral("Duration")), QStringLiteral("12/12/2026"));
}

void TestWindowsPlatform::oneHolderOfTheMutexAtATime() {
    auto first = std::make_unique<InstanceLock>();
    QVERIFY(!first->previousInstance());
    QVERIFY(!first->previousInstance()); // asking again keeps it
    {
        InstanceLock second;
        QVERIFY(second.previousInstance());
    }
    first.reset();
    InstanceLock third;
    QVERIFY(!third.previousInstance());
}

void TestWindowsPlatform::killedHolderBlocksNothing() {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(childVariable), QStringLiteral("hold-lock"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForReadyRead(30000));
    QCOMPARE(child.readLine().trimmed(), QByteArray("held"));
    {
        InstanceLock lock;
        QVERIFY(lock.previousInstance());
    }
    child.kill();
    QVERIFY(child.waitForFinished(30000));
    InstanceLock lock;
    QVERIFY(!lock.previousInstance());
}

// Counts the moves Windows tells a window of its own about.
int movesTold = 0;
LRESULT CALLBACK bystanderProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_WINDOWPOSCHANGING)
        ++movesTold;
    return DefWindowProcW(window, message, w, l);
}

void TestWindowsPlatform::stackingLeavesOtherWindowsAlone() {
    // On the offscreen platform a window's id is a counter. Windows takes a
    // handle whose upper word is zero as the live window of that index, so
    // the window whose id matches a native window's index must not reach it
    // (in the suites that was another thread's hidden window, and the call
    // blocked). The native one here is a message-only window, as Qt's own
    // hidden windows are: it needs no desktop.
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = bystanderProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"CookioraBystander";
    RegisterClassW(&windowClass);
    const HWND native = CreateWindowExW(0, windowClass.lpszClassName, L"bystander", 0, 0, 0, 0, 0,
                                        HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    QVERIFY(native);
    const auto index = WId(LOWORD(reinterpret_cast<UINT_PTR>(native)));
    QVERIFY(IsWindow(reinterpret_cast<HWND>(index)));
    std::vector<std::unique_ptr<QWidget>> windows;
    QWidget* same = nullptr;
    while (!same) {
        windows.push_back(std::make_unique<QWidget>());
        const WId id = windows.back()->winId();
        QVERIFY2(id <= index, "the offscreen ids passed the native window's index");
        if (id == index)
            same = windows.back().get();
    }
    movesTold = 0;
    keepOnTop(*same);
    same->show();
    raiseOnTop(*same);
    DestroyWindow(native);
    QCOMPARE(movesTold, 0);
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QByteArray order = qgetenv(childVariable);
    if (!order.isEmpty())
        return runChild(order);
    TestWindowsPlatform test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windows_platform.moc"
