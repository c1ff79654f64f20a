// Keys and clicks the user may throw at any window: an empty paste into the
// exit screen's message box, then a bounded storm of random keys (paste and
// cut among them) and clicks over every window. The storm runs in the
// sanitizer build too; its seed is printed, and COOKIORA_STORM_SEED replays it.

#include "app/controls.h"
#include "cookie/frm_main.h"
#include "fake_platform.h"
#include "farewell/frm_exit_screen.h"
#include "program_fixture.h"
#include "startup/frm_startup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QMimeData>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace cookiora;
using namespace cookiora::testing;

// Where a storm starts: what is done on the cookie window before it, and the
// first step of the storm itself.
using StormStart = std::function<std::function<void()>(frmMain&)>;
Q_DECLARE_METATYPE(StormStart)

namespace {

// What the clipboard holds: nothing at all, a source without a single
// format (an empty X11 selection), or text.
void fillClipboard(const QString& kind) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (kind == u"cleared") {
        clipboard->clear();
    } else if (kind == u"no formats") {
        clipboard->setMimeData(new QMimeData); // the clipboard takes it
    } else {
        clipboard->setText(kind);
    }
}

const QKeyCombination stormKeys[] = {
    // Paste, cut and copy in both their spellings, undo and select all.
    QKeyCombination(Qt::ControlModifier, Qt::Key_V),
    QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert),
    QKeyCombination(Qt::ControlModifier, Qt::Key_X),
    QKeyCombination(Qt::ShiftModifier, Qt::Key_Delete),
    QKeyCombination(Qt::ControlModifier, Qt::Key_C),
    QKeyCombination(Qt::ControlModifier, Qt::Key_Insert),
    QKeyCombination(Qt::ControlModifier, Qt::Key_Z),
    QKeyCombination(Qt::ControlModifier, Qt::Key_Y),
    QKeyCombination(Qt::ControlModifier, Qt::Key_A),
    // Moving the focus and pressing what has it.
    QKeyCombination(Qt::NoModifier, Qt::Key_Tab),
    QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab),
    QKeyCombination(Qt::NoModifier, Qt::Key_Return),
    QKeyCombination(Qt::NoModifier, Qt::Key_Enter),
    QKeyCombination(Qt::NoModifier, Qt::Key_Space),
    QKeyCombination(Qt::NoModifier, Qt::Key_Escape),
    QKeyCombination(Qt::NoModifier, Qt::Key_Left),
    QKeyCombination(Qt::NoModifier, Qt::Key_Right),
    QKeyCombination(Qt::NoModifier, Qt::Key_Up),
    QKeyCombination(Qt::NoModifier, Qt::Key_Down),
    QKeyCombination(Qt::NoModifier, Qt::Key_Home),
    QKeyCombination(Qt::NoModifier, Qt::Key_End),
    QKeyCombination(Qt::NoModifier, Qt::Key_PageUp),
    QKeyCombination(Qt::NoModifier, Qt::Key_PageDown),
    QKeyCombination(Qt::NoModifier, Qt::Key_Backspace),
    QKeyCombination(Qt::NoModifier, Qt::Key_Delete),
    QKeyCombination(Qt::NoModifier, Qt::Key_F1),
    QKeyCombination(Qt::NoModifier, Qt::Key_F10),
    QKeyCombination(Qt::ShiftModifier, Qt::Key_F10),
    QKeyCombination(Qt::NoModifier, Qt::Key_Menu),
    // Access keys of the menus and buttons, and typing.
    QKeyCombination(Qt::AltModifier, Qt::Key_F),
    QKeyCombination(Qt::AltModifier, Qt::Key_H),
    QKeyCombination(Qt::AltModifier, Qt::Key_X),
    QKeyCombination(Qt::AltModifier, Qt::Key_N),
    QKeyCombination(Qt::AltModifier, Qt::Key_B),
    QKeyCombination(Qt::AltModifier, Qt::Key_D),
    QKeyCombination(Qt::AltModifier, Qt::Key_O),
    QKeyCombination(Qt::AltModifier, Qt::Key_A),
    QKeyCombination(Qt::AltModifier, Qt::Key_F4),
    QKeyCombination(Qt::NoModifier, Qt::Key_A),
    QKeyCombination(Qt::ShiftModifier, Qt::Key_Z),
    QKeyCombination(Qt::NoModifier, Qt::Key_1),
    QKeyCombination(Qt::NoModifier, Qt::Key_At),
};

// Random keys and clicks, one per turn of the event loop, to whatever is in
// front: an open menu, a modal box, the active window, or any window shown.
// Each step schedules the next one before it acts, so the storm goes on
// inside the loops of menus, modal boxes and the "Please Wait" animation.
class Storm {
public:
    Storm(FakeSystem& system, quint32 seed, int steps)
        : system_(system), random_(seed), left_(steps) {}

    // Runs `first` inside the storm (it may open a modal box), then the
    // steps; returns once they are done or the program has ended, with every
    // menu and modal box closed again.
    void run(const std::function<void()>& first) {
        QTimer::singleShot(0, [this, first] {
            schedule();
            first();
        });
        loop_.exec();
    }

private:
    void schedule() {
        QTimer::singleShot(0, [this] { step(); });
    }

    static QWidget* front() {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        return nullptr;
    }

    QWidget* pickWindow() {
        if (QWidget* w = front())
            return w;
        QWidgetList shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown << w;
        if (shown.isEmpty())
            return nullptr;
        if (QWidget* active = QApplication::activeWindow(); active && random_.bounded(4) != 0)
            return active;
        QWidget* chosen = shown.at(random_.bounded(int(shown.size())));
        chosen->activateWindow();
        return chosen;
    }

    void step() {
        if (system_.process.ends > 0 || left_ <= 0) {
            // Close what is still open, innermost first, then stop.
            if (QWidget* w = front()) {
                schedule();
                QTest::keyClick(w, Qt::Key_Escape);
                return;
            }
            loop_.quit();
            return;
        }
        --left_;
        QPointer<QWidget> window = pickWindow();
        if (!window) {
            // A window may be about to show (the exit screen shows once the
            // event loop runs); only a long wait for one ends the round.
            if (++idle_ > 20)
                left_ = 0;
            schedule();
            return;
        }
        idle_ = 0;
        schedule();
        switch (random_.bounded(20)) {
        case 0:
            fillClipboard(QStringList{QStringLiteral("cleared"), QStringLiteral("no formats"),
                                      QStringLiteral("pasted text")}
                              .at(random_.bounded(3)));
            return;
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            click(window);
            return;
        default:
            break;
        }
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != window)
            target = window;
        const QKeyCombination key = stormKeys[random_.bounded(int(std::size(stormKeys)))];
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }

    void click(QWidget* window) {
        QWidgetList candidates{window};
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible())
                candidates << w;
        QWidget* target = candidates.at(random_.bounded(int(candidates.size())));
        const QPoint at(random_.bounded(qMax(1, target->width())),
                        random_.bounded(qMax(1, target->height())));
        const Qt::MouseButton button = random_.bounded(5) == 0 ? Qt::RightButton : Qt::LeftButton;
        if (random_.bounded(8) == 0)
            QTest::mouseDClick(target, button, {}, at);
        else
            QTest::mouseClick(target, button, {}, at);
    }

    FakeSystem& system_;
    QRandomGenerator random_;
    int left_;
    int idle_ = 0;
    QEventLoop loop_;
};

// The offscreen platform says at every menu that it cannot grab the keyboard
// or raise a window; the storm opens hundreds.
QtMessageHandler passOn = nullptr;
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QStringLiteral("This plugin does not support")))
        return;
    passOn(type, context, text);
}

quint32 stormSeed() {
    bool given = false;
    const quint32 seed = qEnvironmentVariableIntValue("COOKIORA_STORM_SEED", &given);
    return given ? seed : QRandomGenerator::global()->generate();
}

} // namespace

class TestKeyStorm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { passOn = qInstallMessageHandler(quietPlatform); }
    void cleanup() {
        QApplication::closeAllWindows();
        flushDeletes();
    }
    void emptyPasteIntoMessageBox_data();
    void emptyPasteIntoMessageBox();
    void stormOverEveryWindow_data();
    void stormOverEveryWindow();
};

void TestKeyStorm::emptyPasteIntoMessageBox_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("after");
    const QString unchanged = QStringLiteral("Your Message\r\n");
    const QKeyCombination ctrlV(Qt::ControlModifier, Qt::Key_V);
    const QKeyCombination shiftInsert(Qt::ShiftModifier, Qt::Key_Insert);
    QTest::newRow("no formats, Ctrl+V") << "no formats" << ctrlV << unchanged;
    QTest::newRow("no formats, Shift+Insert") << "no formats" << shiftInsert << unchanged;
    QTest::newRow("cleared, Ctrl+V") << "cleared" << ctrlV << unchanged;
    QTest::newRow("cleared, Shift+Insert") << "cleared" << shiftInsert << unchanged;
    // A clipboard with text still pastes.
    QTest::newRow("text, Ctrl+V") << "Hi" << ctrlV << QStringLiteral("HiYour Message\r\n");
}

void TestKeyStorm::emptyPasteIntoMessageBox() {
    QFETCH(QString, clipboard);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, after);
    fillClipboard(clipboard);
    FakeSystem system;
    frmExitScreen& screen = goToActiveExitScreen(system);
    // From E&xit, Shift+Tab goes back past the catalogue link into the
    // hidden message box.
    QTest::keyClick(&screen, Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    auto* message = child<MultiLineTextBox>(screen, "txtMessage");
    QCOMPARE(QApplication::focusWidget(), message);
    message->moveCursor(QTextCursor::Start);
    QTest::keyClick(message, key.key(), key.keyboardModifiers());
    QCOMPARE(message->text(), after);
    QCOMPARE(system.process.ends, 0);
}

void TestKeyStorm::stormOverEveryWindow_data() {
    QTest::addColumn<StormStart>("start");
    const auto nothing = [] {};
    QTest::newRow("cookie window") << StormStart([=](frmMain&) { return nothing; });
    QTest::newRow("fortune window") << StormStart([=](frmMain& cookies) {
        QTest::mouseClick(child<CookieButton>(cookies, "picTwo"), Qt::LeftButton);
        return nothing;
    });
    QTest::newRow("exit screen") << StormStart([=](frmMain& cookies) {
        cookies.close();
        return nothing;
    });
    // The about box is modal: it opens inside the storm, which then runs on it.
    QTest::newRow("about box") << StormStart([](frmMain& cookies) {
        return [&cookies] { child<QAction>(cookies, "mnuAbout")->trigger(); };
    });
}

void TestKeyStorm::stormOverEveryWindow() {
    QFETCH(StormStart, start);
    const quint32 seed = stormSeed();
    qInfo("storm seed %u (COOKIORA_STORM_SEED replays it)", seed);
    QRandomGenerator rounds(seed);
    for (int round = 0; round < 12; ++round) {
        FakeSystem system;
        const std::function<void()> first = start(startProgram(system));
        Storm(system, rounds.generate(), 600).run(first);
        // Whatever happened, the program is either running or ended
        // cleanly through QuitProgram.
        QVERIFY(system.process.ends <= 1);
        QApplication::closeAllWindows();
        flushDeletes();
    }
}

QTEST_MAIN(TestKeyStorm)
#include "tst_key_storm.moc"
