// The cookie window, the draw with its animation, the fortune window and
// Back, on a fake clock so the four-second wait takes no time.

#include "app/controls.h"
#include "app/look.h"
#include "app/program_title.h"
#include "cookie/fortune_catalogue.h"
#include "cookie/frm_display.h"
#include "cookie/frm_main.h"
#include "fake_platform.h"
#include "platform/real_platform.h"
#include "program_fixture.h"
#include "startup/frm_startup.h"
#include "web/frm_about.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

using namespace cookiora;
using namespace cookiora::testing;

// What a row does to a window.
using WindowAction = std::function<void(QWidget&)>;
// Registers WindowAction with Qt's meta-type system, which QTest::addColumn and QFETCH need before
// a data row can carry a lambda, as the rows of backRestoresReadyState_data do.
Q_DECLARE_METATYPE(WindowAction)

namespace {

// Lists the dots that are shown, always in the order shp1 to shp4. Each dot is judged against
// picMessage rather than the window, so a dot still counts as shown while the box itself is
// hidden. eachCookieRevealsItsBrokenCookie relies on this to see the four dots left on after a
// draw.
QStringList visibleDots(frmMain& main) {
    QStringList dots;
    for (const char* name : {"shp1", "shp2", "shp3", "shp4"})
        if (child(main, name)->isVisibleTo(child(main, "picMessage")))
            dots << QString::fromLatin1(name);
    return dots;
}

// Starts the program on the fake system and returns its cookie window.

} // namespace

// Each private slot is a Qt Test case. A slot ending in _data adds rows that QFETCH reads in the
// test of the same name, which then runs once per row. Every test but the last builds its own
// FakeSystem, so no program state passes from one test to the next.
class TestFortuneLoop : public QObject {
    Q_OBJECT
private slots:
    void startUpShowsCookieWindow();
    void cookieWindowDesign();
    void windowDesigns();
    void accessibleRoles();
    void menusAsDesigned_data();
    void menusAsDesigned();
    void eachCookieRevealsItsBrokenCookie_data();
    void eachCookieRevealsItsBrokenCookie();
    void fortuneInPlaceBeforeAnimation();
    void dotsAppearOneASecond();
    void paintedWhileDelayWaits();
    void backRestoresReadyState_data();
    void backRestoresReadyState();
    void nextDrawShowsOnlyItsBrokenCookie();
    void modalDuringAnimationHoldsIt();
    void closingDuringAnimationIsRefused();
    void hiddenCookiePressedDuringAnimationIsIgnored();
    void everyTextFits();
    void cookiesAreKeyboardButtons();
    void keyboardFocusFollowsTheDraw();
    void picturesNamedOrOutOfSight();
    void fortuneCanBeCopied();
    void windowsTiedToTheirDesktopEntry();
};

// After start-up exactly two forms are loaded: the start-up form, already hidden, and the cookie
// window, which is the second one.
void TestFortuneLoop::startUpShowsCookieWindow() {
    FakeSystem system;
    frmMain& main = startProgram(system);
    const auto forms = system.program.forms().loadedForms();
    QCOMPARE(forms.size(), std::size_t(2));
    QCOMPARE(forms[0]->widget().objectName(), QStringLiteral("frmStartup"));
    QVERIFY(!forms[0]->widget().isVisible());
    QCOMPARE(forms[1], &main);
    QVERIFY(main.isVisible());
    QCOMPARE(main.windowTitle(), QStringLiteral("Cookiora v1.75"));
    // The random generator is seeded once while the program starts, not once per draw.
    QCOMPARE(system.random.seeds, 1);
    // Fixed size, close box, no minimise or maximise.
    QCOMPARE(main.minimumSize(), main.maximumSize());
    QVERIFY(main.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(main.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

void TestFortuneLoop::cookieWindowDesign() {
    FakeSystem system;
    frmMain& main = startProgram(system);
    // Client area 6570 x 4755 twips under the menu bar.
    QCOMPARE(child(main, "client")->size(), QSize(438, 317));
    QCOMPARE(child<QLabel>(main, "pi")->text(), QStringLiteral("Please Wait"));
    QCOMPARE(child<QLabel>(main, "lblCaption")->text(),
             QStringLiteral("Click On Any One Cookie to Know Your Fortune"));
    // "&&" in a caption shows as one "&".
    QVERIFY(child<QLabel>(main, "lblCobrand")->text().contains(QStringLiteral("name &  link")));
    // The co-brand caption lies in front.
    const auto order = child(main, "Frame5")->children();
    QVERIFY(order.indexOf(child(main, "lblCobrand")) > order.indexOf(child(main, "lblFullBrand")));
    // Every control that reacts to a click shows the pointing-hand cursor, including the co-brand
    // caption.
    for (const char* clickable : {"picOne", "picTwo", "picThree", "Label61", "lblCobrand"})
        QCOMPARE(child(main, clickable)->cursor().shape(), Qt::PointingHandCursor);
}

void TestFortuneLoop::windowDesigns() {
    // Where each control lies, and for a caption its text and look: a moved
    // control, a lost space or a wrong colour shows here.
    struct Look {
        // A null text leaves the caption's text unchecked. Colour, bold and underline are still
        // compared.
        const char* text;
        QColor colour; // invalid: the style's own
        bool bold;
        bool underline;
    };
    struct Expected {
        const char* window;
        const char* name;
        // The objectName of the control's direct parent widget, which is checked before the
        // geometry because the geometry is relative to that parent.
        const char* container;
        QRect geometry;
        // Compared with isVisibleTo on the parent, so this is the control's own shown or hidden
        // state, whether or not the window is on screen.
        bool visible;
        // An empty optional skips every look check for the row, as for frames and pictures.
        std::optional<Look> look;
    };
    const QColor black(0, 0, 0), red(255, 0, 0), orange(255, 128, 0), blue(0, 0, 255);
    const QColor darkOrange(192, 96, 0), darkRed(64, 0, 0), linkBrown(192, 64, 0);
    // Each row gives a position in pixels within the container. For example, the fortune window's
    // picBrokenOne sits at x 191, y 32 and is 197 by 142 pixels, hidden until a draw picks it.
    const Expected controls[] = {
        {"frmMain", "Frame2", "client", {1, 0, 436, 41}, true, {}},
        {"frmMain",
         "Label61",
         "Frame2",
         {0, 8, 440, 31},
         true,
         Look{"The Most Popular Online Arcanel Discussion Board. Best Resource For Everything "
              "Arcanel. Visit Zorvane Now",
              orange, true, true}},
        {"frmMain", "Frame1", "client", {1, 40, 436, 217}, true, {}},
        {"frmMain", "Label1", "Frame1", {16, 16, 401, 65}, true, Look{nullptr, black, true, false}},
        {"frmMain", "picTwo", "Frame1", {40, 96, 112, 78}, true, {}},
        {"frmMain", "picOne", "Frame1", {152, 96, 127, 78}, true, {}},
        {"frmMain", "picThree", "Frame1", {279, 96, 115, 78}, true, {}},
        {"frmMain",
         "lblCaption",
         "Frame1",
         {24, 184, 385, 18},
         true,
         Look{"Click On Any One Cookie to Know Your Fortune", black, true, false}},
        {"frmMain", "picMessage", "Frame1", {96, 120, 225, 33}, false, {}},
        {"frmMain",
         "pi",
         "picMessage",
         {8, 8, 103, 18},
         true,
         Look{"Please Wait", red, true, false}},
        {"frmMain", "shp1", "picMessage", {120, 16, 9, 9}, false, {}},
        {"frmMain", "shp4", "picMessage", {184, 16, 9, 9}, false, {}},
        {"frmMain", "Frame5", "client", {1, 256, 436, 60}, true, {}},
        {"frmMain",
         "lblFullBrand",
         "Frame5",
         {8, 11, 415, 41},
         true,
         Look{nullptr, blue, true, true}},
        {"frmMain",
         "lblCobrand",
         "Frame5",
         {8, 11, 415, 41},
         true,
         Look{nullptr, blue, true, true}},

        {"frmDisplay", "Frame2", "client", {0, 0, 577, 41}, true, {}},
        {"frmDisplay",
         "Label61",
         "Frame2",
         {8, 8, 560, 39},
         true,
         Look{nullptr, orange, true, true}},
        {"frmDisplay", "Frame5", "client", {0, 312, 577, 65}, true, {}},
        {"frmDisplay",
         "cmdOK",
         "Frame5",
         {400, 19, 84, 31},
         true,
         Look{"&Back", QColor(), false, false}},
        {"frmDisplay",
         "cmdExit",
         "Frame5",
         {488, 19, 84, 31},
         true,
         Look{"&Exit", QColor(), false, false}},
        {"frmDisplay",
         "lblFullBrand",
         "Frame5",
         {8, 16, 383, 41},
         true,
         Look{nullptr, blue, true, true}},
        {"frmDisplay",
         "lblCobrand",
         "Frame5",
         {8, 16, 383, 41},
         true,
         Look{nullptr, blue, true, true}},
        {"frmDisplay", "Frame1", "client", {0, 40, 577, 273}, true, {}},
        {"frmDisplay", "picBrokenTwo", "Frame1", {199, 32, 180, 137}, false, {}},
        {"frmDisplay", "picBrokenThree", "Frame1", {195, 32, 189, 140}, false, {}},
        {"frmDisplay", "picBrokenOne", "Frame1", {191, 32, 197, 142}, false, {}},
        {"frmDisplay",
         "Label2",
         "Frame1",
         {200, 184, 175, 16},
         true,
         Look{"Your Fortune For Today ", darkOrange, true, true}},
        {"frmDisplay",
         "lblFortuneMassage",
         "Frame1",
         {16, 200, 545, 65},
         true,
         Look{nullptr, red, true, false}},

        {"frmAbout", "picIcon", "client", {8, 8, 32, 32}, true, {}},
        {"frmAbout",
         "Label2",
         "client",
         {52, 16, 181, 16},
         true,
         Look{"Cookiora v1.75", black, true, false}},
        {"frmAbout",
         "Label1",
         "client",
         {16, 44, 389, 105},
         true,
         Look{nullptr, darkRed, false, false}},
        {"frmAbout",
         "lblHomePage",
         "client",
         {129, 149, 270, 13},
         true,
         Look{"Click here to visit Zorvane", linkBrown, false, true}},
        {"frmAbout",
         "Label3",
         "client",
         {16, 168, 371, 45},
         true,
         Look{"Home Business Opportunity. Start your own Internet business and make money "
              "online. Get this software fully branded for your website.",
              darkRed, true, false}},
        {"frmAbout",
         "lblCobrand",
         "client",
         {240, 216, 153, 13},
         true,
         Look{"Click here for more details", linkBrown, false, true}},
        {"frmAbout",
         "cmdOK",
         "client",
         {312, 241, 84, 23},
         true,
         Look{"&OK", QColor(), true, false}},
    };
    FakeSystem system;
    startProgram(system);
    auto& forms = system.program.forms();
    const QHash<QString, QWidget*> windows = {
        {QStringLiteral("frmMain"), &forms.get<frmMain>()},
        {QStringLiteral("frmDisplay"), &forms.get<frmDisplay>()},
        {QStringLiteral("frmAbout"), &forms.get<frmAbout>()},
    };
    // The fortune window and the about box are fixed at these client sizes. The cookie window's
    // client area is checked in cookieWindowDesign.
    QCOMPARE(child(*windows["frmDisplay"], "client")->size(), QSize(578, 378));
    QCOMPARE(child(*windows["frmAbout"], "client")->size(), QSize(401, 273));
    for (const Expected& c : controls) {
        // Window and control name, such as "frmDisplay cmdOK", so that a failure says which row
        // broke.
        const QString what = QLatin1String(c.window) + u' ' + QLatin1String(c.name);
        QWidget* control = child(*windows[QLatin1String(c.window)], c.name);
        QCOMPARE(control->parentWidget()->objectName(), QString::fromLatin1(c.container));
        // QVERIFY2 is used here and below so that a failing comparison names the control, not just
        // the two values.
        QVERIFY2(control->geometry() == c.geometry, qPrintable(what));
        QVERIFY2(control->isVisibleTo(control->parentWidget()) == c.visible, qPrintable(what));
        if (!c.look)
            continue;
        if (c.look->text) {
            // Read through the generic "text" property, so one check serves labels and push
            // buttons alike. "&&" in a designed caption is compared as it is stored.
            const QString text = control->property("text").toString();
            QVERIFY2(text == QString::fromLatin1(c.look->text),
                     qPrintable(what + QStringLiteral(": ") + text));
        }
        // Buttons give QColor(), which is invalid, so their colour stays with the style and is not
        // compared.
        if (c.look->colour.isValid())
            QVERIFY2(control->palette().color(control->foregroundRole()) == c.look->colour,
                     qPrintable(what));
        // Bold and underline are checked in every row that has a look, including button rows.
        QVERIFY2(control->font().bold() == c.look->bold, qPrintable(what));
        QVERIFY2(control->font().underline() == c.look->underline, qPrintable(what));
    }
}

void TestFortuneLoop::accessibleRoles() {
    // Windows are frames to assistive technology, the about box a dialog.
    FakeSystem system;
    const QList<QPair<const char*, QAccessible::Role>> windows = {
        {"frmMain", QAccessible::Window},
        {"frmDisplay", QAccessible::Window},
        {"frmExitScreen", QAccessible::Window},
        {"frmAbout", QAccessible::Dialog},
    };
    for (const auto& [name, role] : windows) {
        // Each window is loaded by name in the same FakeSystem, so the loop needs no started
        // program.
        QWidget& window = loadWindow(system, QLatin1String(name));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
        QVERIFY2(accessible && accessible->role() == role, name);
        // Every window, the about box included, gives the program title as its accessible name.
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Cookiora v1.75"));
    }
}

void TestFortuneLoop::menusAsDesigned_data() {
    // entries holds "objectName:text" for each menu action, in depth-first order, with "-" in
    // place of the text for a separator.
    QTest::addColumn<bool>("fortuneWindow");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("cookie window") << false
                                   << QStringList{"mnuFile:&File",
                                                  "mnuExit:E&xit",
                                                  "mnuHelp:&Help",
                                                  "mnuOnline:&Online Help",
                                                  "mnuVisit:&Visit Us Online",
                                                  "mnuHelp1:-",
                                                  "mnuUpdate:Check for Software &Update",
                                                  "mnuHelp2:-",
                                                  "mnuAbout:&About Software",
                                                  "mnuDonate:&Donate",
                                                  "mkmoney:Make Money &Online"};
    // The fortune window adds File, Back, uses its own object names for the two separators, and
    // places the mnemonic of the update entry elsewhere.
    QTest::newRow("fortune window")
        << true << QStringList{"mnuFile:&File",          "mnuFileBack:&Back",
                               "mnuExit:E&xit",          "mnuHelp:&Help",
                               "mnuOnline:&Online Help", "mnuVisit:&Visit Us Online",
                               "mnuFileSep1:-",          "mnuUpdate:&Check for Software Update",
                               "mnuFileSep2:-",          "mnuAbout:&About Software",
                               "mnuDonate:&Donate",      "mkmoney:Make Money &Online"};
}

void TestFortuneLoop::menusAsDesigned() {
    QFETCH(bool, fortuneWindow);
    QFETCH(QStringList, entries);
    FakeSystem system;
    QWidget* window = &startProgram(system);
    // Without a draw, the fortune window is fetched straight from the form list and checked on its
    // own.
    if (fortuneWindow)
        window = &system.program.forms().get<frmDisplay>();
    QStringList seen;
    // The std::function lets the lambda call itself for submenus. The result is depth-first: a
    // menu's title comes just before its own entries.
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            seen << action->objectName() + u':' +
                        (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (action->menu())
                walk(action->menu()->actions());
        }
    };
    walk(child<QMenuBar>(*window, "")->actions());
    QCOMPARE(seen, entries);
    // Make Money Online is present in both menus but is disabled.
    QAction* makeMoney = window->findChild<QAction*>(QStringLiteral("mkmoney"));
    QVERIFY(!makeMoney->isEnabled());
}

void TestFortuneLoop::eachCookieRevealsItsBrokenCookie_data() {
    QTest::addColumn<QString>("cookie");
    QTest::addColumn<QString>("broken");
    // The row names give the cookie's place on the screen, and the control names do not follow it:
    // the left cookie is picTwo and the middle one is picOne. Each cookie's broken picture shares
    // its number.
    QTest::newRow("left") << "picTwo"
                          << "picBrokenTwo";
    QTest::newRow("middle") << "picOne"
                            << "picBrokenOne";
    QTest::newRow("right") << "picThree"
                           << "picBrokenThree";
}

void TestFortuneLoop::eachCookieRevealsItsBrokenCookie() {
    QFETCH(QString, cookie);
    QFETCH(QString, broken);
    FakeSystem system;
    frmMain& main = startProgram(system);
    // A single queued random value is enough for one draw. With 0.5 the draw lands on fortune 78,
    // as checked below.
    system.random.values = {0.5f};
    QTest::mouseClick(child(main, cookie.toLatin1()), Qt::LeftButton);

    QVERIFY(system.program.forms().isLoaded<frmDisplay>());
    auto& display = system.program.forms().get<frmDisplay>();
    QVERIFY(display.isVisible());
    QVERIFY(!main.isVisible());
    // Of the three broken pictures, only the one tied to the pressed cookie is shown. The other
    // two stay hidden.
    for (const char* picture : {"picBrokenOne", "picBrokenTwo", "picBrokenThree"})
        QCOMPARE(child(display, picture)->isVisibleTo(&display), broken == QLatin1String(picture));
    QCOMPARE(main.intFortuneNumber(), qint16(78));
    // The label holds the catalogue text for the number the cookie window kept.
    QCOMPARE(child<QLabel>(display, "lblFortuneMassage")->text(), modFortunrCookies::fortune(78));
    // Away: cookies and box hidden, all four dots left shown inside it.
    QVERIFY(!child(main, "picMessage")->isVisibleTo(&main));
    QCOMPARE(visibleDots(main), (QStringList{"shp1", "shp2", "shp3", "shp4"}));
}

void TestFortuneLoop::fortuneInPlaceBeforeAnimation() {
    FakeSystem system;
    frmMain& main = startProgram(system);
    // A value of 0.0 draws fortune 0, which the first wait must already find in the label.
    system.random.values = {0.0f};
    QString textAtFirstWait;
    bool displayHiddenThen = false;
    // The hook runs at each wait of the fake clock. At the first wait the fortune window must
    // exist, hold the text and still be hidden. The text is therefore set before the animation,
    // not after it ends.
    system.clock.onWait = [&] {
        if (system.clock.waits == 1) {
            auto& display = system.program.forms().get<frmDisplay>();
            textAtFirstWait = child<QLabel>(display, "lblFortuneMassage")->text();
            displayHiddenThen = !display.isVisible();
        }
    };
    QTest::mouseClick(child<CookieButton>(main, "picOne"), Qt::LeftButton);
    QCOMPARE(textAtFirstWait, modFortunrCookies::fortune(0));
    QVERIFY(displayHiddenThen);
}

void TestFortuneLoop::dotsAppearOneASecond() {
    FakeSystem system;
    frmMain& main = startProgram(system);
    // Timestamps below are relative to this moment, so the test does not depend on where the fake
    // clock starts.
    const double clicked = system.clock.now;
    QList<QPair<double, QStringList>> timeline;
    // At each wait, records the elapsed time and the dots shown. It also checks that all three
    // cookies stay hidden and the box stays shown for the whole animation.
    system.clock.onWait = [&] {
        timeline.append({system.clock.now - clicked, visibleDots(main)});
        QVERIFY(!child<CookieButton>(main, "picOne")->isVisible() &&
                !child<CookieButton>(main, "picTwo")->isVisible() &&
                !child<CookieButton>(main, "picThree")->isVisible());
        QVERIFY(child<QFrame>(main, "picMessage")->isVisible());
    };
    QTest::mouseClick(child<CookieButton>(main, "picThree"), Qt::LeftButton);
    // One dot appears just before each one-second wait. The first wait starts at 0.0 with shp1
    // shown and the fourth at 3.0 with all four shown. Four waits bring the clock to 4.0.
    const QList<QPair<double, QStringList>> expected = {
        {0.0, {"shp1"}},
        {1.0, {"shp1", "shp2"}},
        {2.0, {"shp1", "shp2", "shp3"}},
        {3.0, {"shp1", "shp2", "shp3", "shp4"}},
    };
    QCOMPARE(timeline, expected);
    QCOMPARE(system.clock.now - clicked, 4.0);
}

void TestFortuneLoop::paintedWhileDelayWaits() {
    // On the real clock: the box and each dot reach the screen while Delay
    // waits, which a wait that blocks the event loop would never let happen.
    FakeSystemOn<SystemClock> system;
    Program& program = system.program;
    // The start-up form is fetched before the cookie window, following the same order as the
    // started program in startUpShowsCookieWindow.
    program.forms().get<frmStartup>();
    frmMain& main = program.forms().get<frmMain>();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    // Records each watched widget's name the first time it paints. Returning false lets every
    // event go on to the widget.
    struct PaintLog : QObject {
        QStringList painted;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && !painted.contains(watched->objectName()))
                painted << watched->objectName();
            return false;
        }
    } log;
    const QStringList watched = {"pi", "shp1", "shp2", "shp3", "shp4"};
    for (const QString& name : watched)
        child(main, qPrintable(name))->installEventFilter(&log);
    QTest::mouseClick(child<CookieButton>(main, "picOne"), Qt::LeftButton);
    // The draw is over: the box is gone, so nothing of it paints any more.
    QVERIFY(program.forms().get<frmDisplay>().isVisible());
    // The comparison also checks order: the "Please Wait" label paints first, then the dots one at
    // a time. A dot missing from the list means it never reached the screen during its wait.
    QCOMPARE(log.painted, watched);
}

void TestFortuneLoop::backRestoresReadyState_data() {
    // Each row holds one way of pressing Back on the fortune window it is given: the button, the
    // menu entry, and Enter on the button.
    QTest::addColumn<WindowAction>("back");
    QTest::newRow("Back button") << WindowAction([](QWidget& display) {
        QTest::mouseClick(child<QPushButton>(display, "cmdOK"), Qt::LeftButton);
    });
    QTest::newRow("File, Back") << WindowAction(
        [](QWidget& display) { child<QAction>(display, "mnuFileBack")->trigger(); });
    QTest::newRow("Enter on the focused Back button") << WindowAction([](QWidget& display) {
        QTest::keyClick(child<QPushButton>(display, "cmdOK"), Qt::Key_Return);
    });
}

void TestFortuneLoop::backRestoresReadyState() {
    QFETCH(WindowAction, back);
    FakeSystem system;
    // goToFortuneWindow hands back the fortune window after a draw from the left cookie, and the
    // row's action presses Back on it.
    back(goToFortuneWindow(system, "picTwo"));
    frmMain& main = system.program.forms().get<frmMain>();

    // Back unloads the fortune window instead of only hiding it.
    QVERIFY(!system.program.forms().isLoaded<frmDisplay>());
    QVERIFY(main.isVisible());
    QVERIFY(child<CookieButton>(main, "picOne")->isVisible() &&
            child<CookieButton>(main, "picTwo")->isVisible() &&
            child<CookieButton>(main, "picThree")->isVisible());
    QVERIFY(!child<QFrame>(main, "picMessage")->isVisible());
    // All four dots are hidden again, so the next draw starts from none.
    QVERIFY(visibleDots(main).isEmpty());
    // Back must not end the process the way Exit would.
    QCOMPARE(system.process.ends, 0);
}

void TestFortuneLoop::nextDrawShowsOnlyItsBrokenCookie() {
    FakeSystem system;
    frmMain& main = startProgram(system);
    // The first draw also loads the exit screen, which picks its message.
    system.random.values = {0.1f, 0.5f, 0.9f};
    QTest::mouseClick(child<CookieButton>(main, "picTwo"), Qt::LeftButton);
    frmDisplay* first = &system.program.forms().get<frmDisplay>();
    // Back is called directly here. The second draw must then build a fresh fortune window.
    first->cmdOK_Click();
    // This second draw starts from the right cookie, so only picBrokenThree may be shown.
    QTest::mouseClick(child<CookieButton>(main, "picThree"), Qt::LeftButton);

    auto& second = system.program.forms().get<frmDisplay>();
    QVERIFY(child<PictureBox>(second, "picBrokenThree")->isVisibleTo(&second));
    QVERIFY(!child<PictureBox>(second, "picBrokenTwo")->isVisibleTo(&second));
    QVERIFY(!child<PictureBox>(second, "picBrokenOne")->isVisibleTo(&second));
    // 140 comes from a later value in the queue than the first draw used.
    QCOMPARE(child<QLabel>(second, "lblFortuneMassage")->text(), modFortunrCookies::fortune(140));
    flushDeletes();
}

void TestFortuneLoop::modalDuringAnimationHoldsIt() {
    // A modal box opened during the second wait stays up for three seconds:
    // that wait ends as soon as it closes, and the later dots still come a
    // second apart.
    FakeSystem system;
    frmMain& main = startProgram(system);
    const double clicked = system.clock.now;
    QList<double> dotTimes;
    // Notes the time whenever a new dot has appeared since the last wait. At the second wait the
    // clock jumps three seconds: that wait ends at 4.0, and the third and fourth dots follow at
    // 4.0 and 5.0. The last wait ends at 6.0.
    system.clock.onWait = [&] {
        if (visibleDots(main).size() > dotTimes.size())
            dotTimes << system.clock.now - clicked;
        if (system.clock.waits == 2)
            system.clock.now += 3.0; // the modal box's own event loop
    };
    QTest::mouseClick(child<CookieButton>(main, "picOne"), Qt::LeftButton);
    QCOMPARE(dotTimes, (QList<double>{0.0, 1.0, 4.0, 5.0}));
    QCOMPARE(system.clock.now - clicked, 6.0);
    QVERIFY(system.program.forms().get<frmDisplay>().isVisible());
}

void TestFortuneLoop::closingDuringAnimationIsRefused() {
    FakeSystem system;
    frmMain& main = startProgram(system);
    system.clock.onWait = [&] {
        // At the first wait, both closing the window and File, Exit are tried. Neither may end the
        // process or unload the cookie window, and the draw still goes on to show its fortune.
        if (system.clock.waits == 1) {
            main.close();
            child<QAction>(main, "mnuExit")->trigger();
        }
    };
    QTest::mouseClick(child<CookieButton>(main, "picOne"), Qt::LeftButton);
    QCOMPARE(system.process.ends, 0);
    QVERIFY(system.program.forms().isLoaded<frmMain>());
    QVERIFY(system.program.forms().get<frmDisplay>().isVisible());
}

void TestFortuneLoop::hiddenCookiePressedDuringAnimationIsIgnored() {
    // Assistive technology can press a cookie that the draw has hidden. The
    // draw under way goes on alone: no second draw starts inside its wait,
    // and none brings the fortune window back after the user went Back.
    FakeSystem system;
    frmMain& main = startProgram(system);
    // Three values are queued in case more than one draw starts. The fortune shown must come from
    // the first value, 0.1.
    system.random.values = {0.1f, 0.5f, 0.9f};
    bool shownDuringDraw = false;
    system.clock.onWait = [&] {
        if (system.clock.waits == 1) {
            // During the first wait the two hidden cookies are pressed through their accessibility
            // action. Each press must be dropped, not start a draw of its own.
            for (const char* name : {"picTwo", "picThree"}) {
                auto* cookie = child<CookieButton>(main, name);
                QVERIFY(!cookie->isVisible());
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(cookie);
                QVERIFY(accessible && accessible->actionInterface());
                accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                // The press lands a moment later, as a click.
                QTest::qWait(200);
            }
        }
        // Checked at every wait: a fortune window on view while the draw is still waiting means a
        // second draw finished inside it, so this marks it and goes Back.
        auto& forms = system.program.forms();
        if (forms.isLoaded<frmDisplay>() && forms.get<frmDisplay>().isVisible()) {
            // A fortune on view while the draw still waits: the user goes Back.
            shownDuringDraw = true;
            forms.get<frmDisplay>().cmdOK_Click();
        }
    };
    QTest::mouseClick(child<CookieButton>(main, "picOne"), Qt::LeftButton);
    QVERIFY(!shownDuringDraw);
    // Four waits are exactly one draw's animation. A nested draw would add its own four.
    QCOMPARE(system.clock.waits, 4);
    auto& display = system.program.forms().get<frmDisplay>();
    // The picture and text belong to the middle cookie actually clicked and to the first random
    // value, not to either press made during the wait.
    QVERIFY(child<PictureBox>(display, "picBrokenOne")->isVisibleTo(&display));
    QVERIFY(!child<PictureBox>(display, "picBrokenTwo")->isVisibleTo(&display));
    QCOMPARE(child<QLabel>(display, "lblFortuneMassage")->text(),
             modFortunrCookies::fortune(modFortunrCookies::drawFortuneNumber(0.1f)));
    display.cmdOK_Click();
    // Back is pressed, then pending events are processed, so that any press still queued from the
    // wait could run. The fortune window must stay unloaded and the cookie window stay shown.
    QCoreApplication::processEvents();
    QVERIFY(!system.program.forms().isLoaded<frmDisplay>());
    QVERIFY(main.isVisible());
    flushDeletes();
}

void TestFortuneLoop::everyTextFits() {
    // Measured with the label's own layout and the font it really uses, after
    // a draw: the "Please Wait" box is fitted when it is first shown.
    FakeSystem system;
    frmMain& main = startProgram(system);
    auto& display = goToFortuneWindow(system);
    // Each fortune is set in turn into the same label and measured with that label's own layout.
    for (int n = 0; n < modFortunrCookies::fortuneCount; ++n)
        QVERIFY2(textShowsWhole(*child<QLabel>(display, "lblFortuneMassage"),
                                modFortunrCookies::fortune(n)),
                 qPrintable(QStringLiteral("fortune %1").arg(n)));
    // Every other label in both windows is then measured with its own text. The fortune label is
    // skipped because the loop above has already checked it for every fortune.
    for (QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&display)})
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label != child<QLabel>(display, "lblFortuneMassage"))
                QVERIFY2(textShowsWhole(*label, label->text()), qPrintable(label->objectName()));
}

void TestFortuneLoop::cookiesAreKeyboardButtons() {
    FakeSystem system;
    frmMain& main = startProgram(system);
    // Accessible names in screen order: left, middle, right, matching picTwo, picOne and picThree.
    const QStringList names = {"Left cookie", "Middle cookie", "Right cookie"};
    const QList<QAbstractButton*> cookies = {child<CookieButton>(main, "picTwo"),
                                             child<CookieButton>(main, "picOne"),
                                             child<CookieButton>(main, "picThree")};
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(cookies[i]);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), names[i]);
        // Each cookie must take focus from Tab, not just from a click.
        QVERIFY(cookies[i]->focusPolicy() & Qt::TabFocus);
    }
    // The focus chain runs left to middle to right, the order on screen, not the order of the
    // control names.
    QCOMPARE(child<CookieButton>(main, "picTwo")->nextInFocusChain(),
             child<CookieButton>(main, "picOne"));
    QCOMPARE(child<CookieButton>(main, "picOne")->nextInFocusChain(),
             child<CookieButton>(main, "picThree"));
    // The window is activated so that the focus set next takes effect and the key press reaches
    // the cookie.
    main.activateWindow();
    child<CookieButton>(main, "picThree")->setFocus();
    QTest::keyClick(child<CookieButton>(main, "picThree"), Qt::Key_Return);
    QVERIFY(child<PictureBox>(system.program.forms().get<frmDisplay>(), "picBrokenThree")
                ->isVisibleTo(&system.program.forms().get<frmDisplay>()));
}

void TestFortuneLoop::keyboardFocusFollowsTheDraw() {
    // With the keyboard alone: Enter on a cookie draws, the wait box holds
    // the focus meanwhile (a key pressed then opens nothing), the fortune has
    // it in the fortune window, and Back gives it to the cookie drawn; the
    // next Enter draws again.
    FakeSystem system;
    frmMain& main = startProgram(system);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    // The focus is given as by Tab, the way a keyboard user arrives at the right cookie.
    child<CookieButton>(main, "picThree")->setFocus(Qt::TabFocusReason);
    QStringList focusDuringWait;
    // At each wait, records which widget in the cookie window has the focus and presses Enter on
    // whatever holds the keyboard focus. If those presses reached a cookie or a link, they would
    // start a draw or open a page.
    system.clock.onWait = [&] {
        QWidget* focus = main.focusWidget();
        focusDuringWait << (focus ? focus->objectName() : QStringLiteral("none"));
        QWidget* keyboard = QApplication::focusWidget();
        QTest::keyClick(keyboard ? keyboard : &main, Qt::Key_Return);
    };
    QTest::keyClick(child<CookieButton>(main, "picThree"), Qt::Key_Return);
    // The hook is cleared so that the second draw below runs without key presses injected.
    system.clock.onWait = nullptr;
    QVERIFY(!focusDuringWait.isEmpty());
    // Every wait found the focus on the wait box, never on a cookie.
    QCOMPARE(focusDuringWait, QStringList(focusDuringWait.size(), QStringLiteral("picMessage")));
    // None of the Enter presses made during the wait opened a page.
    QVERIFY(system.launcher.opened.isEmpty());

    frmDisplay& display = system.program.forms().get<frmDisplay>();
    QVERIFY(QTest::qWaitForWindowActive(&display));
    QCOMPARE(QApplication::focusWidget(), child<QLabel>(display, "lblFortuneMassage"));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&display);
    const QString fortune = child<QLabel>(display, "lblFortuneMassage")->text();
    // A screen reader gets the fortune as the window's description, next to the title as its name.
    QCOMPARE(window->text(QAccessible::Description), fortune);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Cookiora v1.75"));

    // From the fortune label, one Tab reaches the Back button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(display, "cmdOK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    // Back returns the focus to the cookie that was drawn, so Enter straight away draws from the
    // same cookie again.
    QCOMPARE(QApplication::focusWidget(), child<CookieButton>(main, "picThree"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    frmDisplay& again = system.program.forms().get<frmDisplay>();
    QVERIFY(again.isVisible());
    QVERIFY(child(again, "picBrokenThree")->isVisibleTo(&again));
    QVERIFY(system.launcher.opened.isEmpty());
}

void TestFortuneLoop::picturesNamedOrOutOfSight() {
    // A screen reader meets the broken cookie by name and the wait box as
    // "Please Wait"; icons and dots are decoration, neither named nor stops.
    FakeSystem system;
    QWidget& display = loadWindow(system, QStringLiteral("frmDisplay"));
    for (const char* name : {"picBrokenOne", "picBrokenTwo", "picBrokenThree"}) {
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(child(display, name));
        // Each broken picture is a graphic with the same accessible name, whichever cookie it
        // belongs to.
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Broken cookie"));
    }
    QWidget& main = loadWindow(system, QStringLiteral("frmMain"));
    QCOMPARE(
        QAccessible::queryAccessibleInterface(child(main, "picMessage"))->text(QAccessible::Name),
        QStringLiteral("Please Wait"));
    // Pairs of window and control that must be hidden from assistive technology. Each window is
    // loaded by name.
    const QList<QPair<const char*, const char*>> decorations = {{"frmExitScreen", "Picture1"},
                                                                {"frmAbout", "picIcon"},
                                                                {"frmMain", "shp1"},
                                                                {"frmMain", "shp4"}};
    for (const auto& [window, name] : decorations) {
        QWidget* decoration = child(loadWindow(system, QLatin1String(window)), name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(decoration);
        // Marked invisible and left without a name, so screen readers pass over it. NoFocus keeps
        // it out of the Tab order.
        QVERIFY2(accessible->state().invisible, name);
        QVERIFY2(accessible->text(QAccessible::Name).isEmpty(), name);
        QCOMPARE(decoration->focusPolicy(), Qt::NoFocus);
    }
}

void TestFortuneLoop::fortuneCanBeCopied() {
    FakeSystem system;
    system.random.values = {0.0f};
    frmDisplay& display = goToFortuneWindow(system);
    // The fortune window is made active so that the Copy key sequence sent to it is handled there.
    QApplication::setActiveWindow(&display);
    QVERIFY(child<QLabel>(display, "lblFortuneMassage")->textInteractionFlags() &
            Qt::TextSelectableByMouse);
    // Copy must give the fortune whether the Back button or the label has the focus. Copying
    // therefore does not depend on the user first selecting text.
    for (QWidget* focus : {static_cast<QWidget*>(child<QPushButton>(display, "cmdOK")),
                           static_cast<QWidget*>(child<QLabel>(display, "lblFortuneMassage"))}) {
        // Clearing the clipboard first keeps text left by the previous pass from counting as a
        // copy.
        QGuiApplication::clipboard()->clear();
        focus->setFocus();
        QTest::keySequence(&display, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), modFortunrCookies::fortune(0));
    }
    // Nothing else changed: the window is still up, no page opened.
    QVERIFY(display.isVisible());
    QVERIFY(system.launcher.opened.isEmpty());
}

void TestFortuneLoop::windowsTiedToTheirDesktopEntry() {
    // The checks below read the application-wide desktop file name and application name after this
    // call.
    identifyProgram();
    // Docks find the entry by the desktop file name (the app id under
    // Wayland) and, under X11, by the window class Qt gives every window:
    // the application name, which the entry names as StartupWMClass.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.cookiora.Cookiora"));
    // COOKIORA_SOURCE_DIR is a build-time macro. The desktop entry is read from the packaging
    // folder of the source tree and is named after the desktop file name.
    QFile entry(QStringLiteral(COOKIORA_SOURCE_DIR "/packaging/") +
                QGuiApplication::desktopFileName() + QStringLiteral(".desktop"));
    QVERIFY2(entry.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(entry.fileName()));
    // Splitting into lines makes each contains call below match a whole line exactly, not part of
    // one.
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
    QVERIFY(lines.contains(QStringLiteral("StartupWMClass=") + QGuiApplication::applicationName()));
    QVERIFY(lines.contains(QStringLiteral("Exec=cookiora")));
}

// QTEST_MAIN creates the application object and runs every private slot. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFortuneLoop)
#include "tst_fortune_loop.moc"
