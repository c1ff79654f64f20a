// How the windows close and how the program ends: each exit path, with a
// fake process end that records instead of ending, and the refusal of a
// second copy.

#include "app/controls.h"
#include "cookie/frm_display.h"
#include "cookie/frm_main.h"
#include "fake_platform.h"
#include "farewell/frm_exit_screen.h"
#include "program_fixture.h"
#include "startup/frm_startup.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace cookiora;
using namespace cookiora::testing;

// How a row leaves the exit screen.
using ExitAction = std::function<void(FakeSystem&, frmExitScreen&)>;
Q_DECLARE_METATYPE(ExitAction)
// How a row reaches the window it checks.
using GoTo = std::function<QWidget&(FakeSystem&)>;
Q_DECLARE_METATYPE(GoTo)

namespace {

// Lets a deferred show reach the screen.
void settle() {
    QCoreApplication::processEvents();
}

// The unload handlers that run from now on, in order, each noting whether
// the process had already ended when it ran.
struct UnloadLog {
    UnloadLog(FakeSystem& system) : system(system) {
        system.program.forms().beforeUnload = [this](Form& form) {
            handlers << form.widget().objectName();
            if (this->system.process.ends != 0)
                endedEarly = true;
        };
    }
    ~UnloadLog() { system.program.forms().beforeUnload = nullptr; }
    UnloadLog(const UnloadLog&) = delete;
    UnloadLog& operator=(const UnloadLog&) = delete;
    FakeSystem& system;
    QStringList handlers;
    bool endedEarly = false;
};

QStringList visibleWindows() {
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            names << window->objectName();
    names.sort();
    return names;
}

} // namespace

class TestExitPaths : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void closingAWindow_data();
    void closingAWindow();
    void closingTheExitScreen_data();
    void closingTheExitScreen();
    void secondCopyIsRefused();
    void backNeverPutsTheExitScreenOnScreen();
    void escapeClosesNoWindow_data();
    void escapeClosesNoWindow();
};

void TestExitPaths::cleanup() {
    flushDeletes();
    QVERIFY2(visibleWindows().isEmpty(), qPrintable(visibleWindows().join(u',')));
}

void TestExitPaths::closingAWindow_data() {
    QTest::addColumn<bool>("fromFortune");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("visible");
    const QStringList exitScreenOnly{"frmExitScreen"};
    QTest::newRow("cookie window, close box") << false << "close" << exitScreenOnly;
    QTest::newRow("cookie window, File, Exit") << false << "mnuExit" << exitScreenOnly;
    QTest::newRow("fortune window, close box") << true << "close" << exitScreenOnly;
    QTest::newRow("fortune window, Exit button") << true << "cmdExit" << exitScreenOnly;
    QTest::newRow("fortune window, File, Exit") << true << "mnuExit" << exitScreenOnly;
    QTest::newRow("fortune window, Back button") << true << "cmdOK" << QStringList{"frmMain"};
    QTest::newRow("fortune window, File, Back") << true << "mnuFileBack" << QStringList{"frmMain"};
}

void TestExitPaths::closingAWindow() {
    QFETCH(bool, fromFortune);
    QFETCH(QString, action);
    QFETCH(QStringList, visible);
    FakeSystem system;
    frmMain& main = startProgram(system);
    FormRegistry& forms = system.program.forms();
    QWidget* closing = &main;
    if (fromFortune) {
        QTest::mouseClick(child<CookieButton>(main, "picOne"), Qt::LeftButton);
        closing = &forms.get<frmDisplay>();
    }
    const QString closingName = closing->objectName();
    UnloadLog log(system);
    if (action == u"close")
        closing->close();
    else if (action.startsWith(u"mnu"))
        closing->findChild<QAction*>(action)->trigger();
    else
        QTest::mouseClick(closing->findChild<QPushButton*>(action), Qt::LeftButton);
    settle();

    // Only the closed window unloaded, and the program runs on.
    QCOMPARE(log.handlers, QStringList{closingName});
    QCOMPARE(system.process.ends, 0);
    QCOMPARE(visibleWindows(), visible);
    QVERIFY(forms.isLoaded<frmExitScreen>());
    // Left from the fortune window, the cookie window stays loaded, hidden.
    QCOMPARE(forms.isLoaded<frmMain>(), fromFortune);
    QVERIFY(!forms.isLoaded<frmDisplay>());
    QVERIFY(!forms.get<frmExitScreen>().isShowPending());
    if (visible.contains(u"frmMain")) {
        QVERIFY(child<CookieButton>(main, "picOne")->isVisible() &&
                child<CookieButton>(main, "picTwo")->isVisible() &&
                child<CookieButton>(main, "picThree")->isVisible());
        QVERIFY(!child<QFrame>(main, "picMessage")->isVisible());
    }
}

void TestExitPaths::closingTheExitScreen_data() {
    QTest::addColumn<bool>("fromFortune");
    QTest::addColumn<ExitAction>("leave");
    QTest::addColumn<QStringList>("handlers");
    const ExitAction button = [](FakeSystem&, frmExitScreen& screen) {
        QTest::mouseClick(child<QPushButton>(screen, "cmdClose"), Qt::LeftButton);
    };
    const ExitAction altX = [](FakeSystem& system, frmExitScreen& screen) {
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QTest::keyClick(&screen, Qt::Key_X, Qt::AltModifier);
        // An access key clicks its button after a short animation.
        QTRY_COMPARE(system.process.ends, 1);
    };
    const ExitAction closeBox = [](FakeSystem&, frmExitScreen& screen) { screen.close(); };
    // "E&xit" walks the windows in load order; closing the window unloads
    // it first, and its unload handler walks the rest.
    QTest::newRow("after the cookie window, Exit button")
        << false << button << QStringList{"frmStartup", "frmExitScreen"};
    QTest::newRow("after the cookie window, Alt+X")
        << false << altX << QStringList{"frmStartup", "frmExitScreen"};
    QTest::newRow("after the cookie window, close box")
        << false << closeBox << QStringList{"frmExitScreen", "frmStartup"};
    QTest::newRow("after the fortune window, Exit button")
        << true << button << QStringList{"frmStartup", "frmMain", "frmExitScreen"};
    QTest::newRow("after the fortune window, close box")
        << true << closeBox << QStringList{"frmExitScreen", "frmStartup", "frmMain"};
}

void TestExitPaths::closingTheExitScreen() {
    QFETCH(bool, fromFortune);
    QFETCH(ExitAction, leave);
    QFETCH(QStringList, handlers);
    FakeSystem system;
    frmMain& main = startProgram(system);
    FormRegistry& forms = system.program.forms();
    if (fromFortune) {
        QTest::mouseClick(child<CookieButton>(main, "picTwo"), Qt::LeftButton);
        forms.get<frmDisplay>().close();
    } else {
        main.close();
    }
    settle();
    auto& exitScreen = forms.get<frmExitScreen>();
    QVERIFY(exitScreen.isVisible());
    const int writes = system.settings.writes;
    const int seeds = system.random.seeds;

    UnloadLog log(system);
    leave(system, exitScreen);
    if (QTest::currentTestFailed())
        return;
    settle();

    // Every loaded window's unload handler ran once, and the process ended
    // after the last of them, once.
    QCOMPARE(log.handlers, handlers);
    QVERIFY(!log.endedEarly);
    QCOMPARE(system.process.ends, 1);
    QVERIFY(forms.loadedForms().empty());
    QVERIFY(visibleWindows().isEmpty());
    QCOMPARE(system.launcher.opened, QStringList());
    QCOMPARE(system.settings.writes, writes);
    // No window was loaded on the way out: a new exit screen would re-seed.
    QCOMPARE(system.random.seeds, seeds);
}

void TestExitPaths::secondCopyIsRefused() {
    FakeSystem system;
    system.instance.running = true;
    auto& startup = system.program.forms().get<frmStartup>();
    Q_UNUSED(startup);

    QCOMPARE(system.messages.shown.size(), 1);
    const auto& box = system.messages.shown.first();
    QCOMPARE(box.text, QStringLiteral("Application is already running"));
    QCOMPARE(box.icon, MessageIcon::Information);
    QCOMPARE(box.buttons, MessageButtons::Ok);
    QCOMPARE(system.process.ends, 1);
    // Nothing else of the start-up ran: no window, no seeding, no settings.
    QVERIFY(system.program.forms().loadedForms().empty());
    QVERIFY(visibleWindows().isEmpty());
    QCOMPARE(system.random.seeds, 0);
    QCOMPARE(system.settings.writes, 0);
    QVERIFY(system.settings.values.isEmpty());
}

void TestExitPaths::backNeverPutsTheExitScreenOnScreen() {
    // The exit screen is loaded by the draw and shown and hidden again by
    // Back: it must not receive a single show on the way.
    FakeSystem system;
    frmMain& main = startProgram(system);
    FormRegistry& forms = system.program.forms();
    int shows = 0;
    struct ShowCounter : QObject {
        int& shows;
        explicit ShowCounter(int& count) : shows(count) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Show)
                ++shows;
            return false;
        }
    } counter(shows);
    system.clock.onWait = [&] {
        if (forms.isLoaded<frmExitScreen>())
            forms.get<frmExitScreen>().installEventFilter(&counter);
    };
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(child<CookieButton>(main, "picThree"), Qt::LeftButton);
        forms.get<frmExitScreen>().installEventFilter(&counter);
        settle();
        forms.get<frmDisplay>().cmdOK_Click();
        settle();
    }
    QCOMPARE(shows, 0);
    QVERIFY(main.isVisible());
    // One exit screen, loaded once, by the first draw.
    QCOMPARE(system.random.seeds, 2);
    main.close();
    settle();
    QCOMPARE(shows, 1);
    QCOMPARE(system.random.seeds, 2);
}

void TestExitPaths::escapeClosesNoWindow_data() {
    QTest::addColumn<GoTo>("goTo");
    QTest::newRow("cookie window")
        << GoTo([](FakeSystem& system) -> QWidget& { return startProgram(system); });
    QTest::newRow("fortune window")
        << GoTo([](FakeSystem& system) -> QWidget& { return goToFortuneWindow(system); });
    QTest::newRow("exit screen") << GoTo(
        [](FakeSystem& system) -> QWidget& { return goToExitScreen(system); });
}

void TestExitPaths::escapeClosesNoWindow() {
    // Only the about box is a dialog that Esc closes; the program's windows
    // stay as they are.
    QFETCH(GoTo, goTo);
    FakeSystem system;
    QWidget& window = goTo(system);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    UnloadLog log(system);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &window, Qt::Key_Escape);
    settle();
    QVERIFY(window.isVisible());
    QCOMPARE(log.handlers, QStringList());
}

QTEST_MAIN(TestExitPaths)
#include "tst_exit_paths.moc"
