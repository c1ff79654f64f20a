// What each web place opens, the offer-caption draw and the about box.

#include "app/controls.h"
#include "cookie/frm_display.h"
#include "cookie/frm_main.h"
#include "fake_platform.h"
#include "program_fixture.h"
#include "startup/frm_startup.h"
#include "web/destinations.h"
#include "web/frm_about.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <functional>

// What a row does to a window.
using BoxAction = std::function<void(QWidget&)>;
// Lets BoxAction be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(BoxAction)

using namespace cookiora;
using namespace cookiora::testing;

namespace {

// With an empty path this gives the bare host with no trailing slash, the form
// destinationsAreExact expects for the home page.
QString maker(const QString& path) {
    return QStringLiteral("http://") + destinations::MakerSiteHost() + path;
}

QString help(const QString& path) {
    return QStringLiteral("http://") + destinations::HelpSiteHost() + path;
}

// Clicks a caption or chooses a menu entry, as the user would.
void activate(QWidget& window, const QString& control) {
    if (auto* action = window.findChild<QAction*>(control)) {
        action->trigger();
        return;
    }
    auto* label = window.findChild<QWidget*>(control);
    QVERIFY2(label, qPrintable(control));
    QTest::mouseClick(label, Qt::LeftButton);
}

// The caption the user sees, and clicks, in the offers' shared place.
QString offerInFront(QWidget& window) {
    auto* offer = window.findChild<QWidget*>(QStringLiteral("lblCobrand"));
    QWidget* frame = offer->parentWidget();
    return frame->childAt(offer->geometry().center())->objectName();
}

} // namespace

class TestWebPlaces : public QObject {
    Q_OBJECT
private slots:
    void destinationsAreExact();
    void placesOpenTheirPages_data();
    void placesOpenTheirPages();
    void captionDraw_data();
    void captionDraw();
    void aboutBoxCloses_data();
    void aboutBoxCloses();
    void aboutBoxLinksKeepItOpen();
    void aboutBoxTellsTheLicence();
    void linksReachedByKeyboard_data();
    void linksReachedByKeyboard();
};

// The hosts must equal the values the build was configured with. The pattern allows only lowercase
// labels of letters, digits and hyphens, at least two joined by dots, so no scheme, port, path or
// trailing dot gets into a host.
void TestWebPlaces::destinationsAreExact() {
    // The hosts the build was configured with, each a bare host name.
    QCOMPARE(destinations::MakerSiteHost(), QStringLiteral(COOKIORA_CONFIGURED_MAKER_SITE_HOST));
    QCOMPARE(destinations::HelpSiteHost(), QStringLiteral(COOKIORA_CONFIGURED_HELP_SITE_HOST));
    const QRegularExpression hostName(QStringLiteral("^[a-z0-9-]+(\\.[a-z0-9-]+)+$"));
    for (const QString& host : {destinations::MakerSiteHost(), destinations::HelpSiteHost()})
        QVERIFY2(hostName.match(host).hasMatch(), qPrintable(host));
    QCOMPARE(destinations::url(destinations::Page::Home), maker({})); // no trailing slash
    QCOMPARE(destinations::url(destinations::Page::SoftwareCatalogue),
             maker(QStringLiteral("/arcanelsoftwares")));
    QCOMPARE(destinations::url(destinations::Page::Product), maker(QStringLiteral("/cookiora/")));
    QCOMPARE(destinations::url(destinations::Page::ReferAFriendScript),
             maker(QStringLiteral("/qzms-refer-a-friend.php")));
}

// The same eight controls are checked in frmMain and in frmDisplay, each pair giving the window,
// the control and the page it must open. In the about box lblCobrand opens the full-brand page,
// unlike the lblCobrand of the two main windows.
void TestWebPlaces::placesOpenTheirPages_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("url");
    const QString home = maker({});
    for (const char* window : {"frmMain", "frmDisplay"}) {
        auto row = [&](const char* control, const QString& url) {
            QTest::addRow("%s %s", window, control) << window << control << url;
        };
        row("mnuOnline", maker(QStringLiteral("/cookiora/cookiora-help.html")));
        row("mnuVisit", home);
        row("mnuUpdate", maker(QStringLiteral("/cookiora/download-cookiora.html")));
        row("mnuDonate", help(QStringLiteral("/donate.html")));
        row("mkmoney", help(QStringLiteral("/fully-branded.html")));
        row("Label61", home);
        row("lblCobrand", help(QStringLiteral("/co-brand.html")));
        row("lblFullBrand", help(QStringLiteral("/fully-branded.html")));
    }
    QTest::addRow("frmAbout lblHomePage") << "frmAbout"
                                          << "lblHomePage" << home;
    QTest::addRow("frmAbout lblCobrand opens the full-brand page")
        << "frmAbout"
        << "lblCobrand" << help(QStringLiteral("/fully-branded.html"));
}

void TestWebPlaces::placesOpenTheirPages() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, url);
    FakeSystem system;
    // loadWindow loads the named window; the startup window being loaded is checked after the
    // clicks.
    QWidget& shown = loadWindow(system, window);
    if (control == u"mkmoney") {
        // Switched off in the design, so the user cannot choose it; its
        // handler is wired all the same.
        auto* makeMoney = shown.findChild<QAction*>(control);
        // A disabled QAction ignores trigger, so nothing opens; the action is then enabled so that
        // its handler can be reached.
        makeMoney->trigger();
        QVERIFY(system.launcher.opened.isEmpty());
        makeMoney->setEnabled(true);
    }
    // Activated twice, so a handler that opened its page only the first time, or more than once a
    // click, would fail the comparison below.
    activate(shown, control);
    activate(shown, control);
    // Each click opens the page once more; nothing else happens.
    QCOMPARE(system.launcher.opened, (QStringList{url, url}));
    QVERIFY(system.messages.shown.isEmpty());
    // The clicks neither unload the start-up window nor end the process.
    QVERIFY(system.program.forms().isLoaded<frmStartup>());
    QCOMPARE(system.process.ends, 0);
}

// r is the random value and drawn the startup number it yields. The rows fit round-half-to-even of
// 6r+1: 0.25 gives 2.5, which becomes 2, and 0.75 gives 5.5, which becomes 6. 11/12 gives exactly
// 6.5, which would become 6, so a value just above it is needed for 7. In these rows odd draws put
// co-brand in front and even ones full-brand.
void TestWebPlaces::captionDraw_data() {
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<QString>("front");
    QTest::newRow("0 gives 1") << 0.0f << 1 << "lblCobrand";
    QTest::newRow("2.5 rounds to even 2") << 0.25f << 2 << "lblFullBrand";
    QTest::newRow("3.4 gives 3") << 0.4f << 3 << "lblCobrand";
    QTest::newRow("4") << 0.5f << 4 << "lblFullBrand";
    QTest::newRow("5.5 rounds to even 6") << 0.75f << 6 << "lblFullBrand";
    QTest::newRow("just above 11/12 gives 7")
        << std::nextafter(11.0f / 12.0f, 1.0f) << 7 << "lblCobrand";
    QTest::newRow("largest below 1 gives 7") << std::nextafter(1.0f, 0.0f) << 7 << "lblCobrand";
}

void TestWebPlaces::captionDraw() {
    QFETCH(float, r);
    QFETCH(int, drawn);
    QFETCH(QString, front);
    FakeSystem system;
    // Queued before frmStartup loads, because the draw happens when that window is built.
    system.random.values = {r};
    auto& startup = system.program.forms().get<frmStartup>();
    QCOMPARE(int(startup.intCoBrandRandomNumber), drawn);
    auto& main = system.program.forms().get<frmMain>();
    QCOMPARE(offerInFront(main), front);
    // The caption behind never gets the click: the click lands on the front one.
    QTest::mouseClick(main.findChild<QWidget*>(QStringLiteral("Frame5"))
                          ->childAt(child<LinkLabel>(main, "lblCobrand")->geometry().center()),
                      Qt::LeftButton);
    QCOMPARE(system.launcher.opened.size(), 1);
    QVERIFY(system.launcher.opened[0].endsWith(front == u"lblCobrand" ? u"/co-brand.html"
                                                                      : u"/fully-branded.html"));
    // A screen reader sees the front caption as a link and can follow it;
    // the one behind shows as invisible and does nothing.
    const QString behind = front == QStringLiteral("lblCobrand") ? QStringLiteral("lblFullBrand")
                                                                 : QStringLiteral("lblCobrand");
    QAccessibleInterface* shown =
        QAccessible::queryAccessibleInterface(main.findChild<QWidget*>(front));
    QAccessibleInterface* covered =
        QAccessible::queryAccessibleInterface(main.findChild<QWidget*>(behind));
    QCOMPARE(shown->role(), QAccessible::Link);
    QVERIFY(!shown->state().invisible);
    // The covered caption is reported invisible and its press action opens nothing; pressing the
    // front one opens the same page as the mouse click did.
    QVERIFY(covered->state().invisible);
    covered->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(system.launcher.opened.size(), 1);
    shown->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(system.launcher.opened.size(), 2);
    QCOMPARE(system.launcher.opened[1], system.launcher.opened[0]);
    // The fortune window keeps its own order: co-brand in front.
    QCOMPARE(offerInFront(system.program.forms().get<frmDisplay>()), QStringLiteral("lblCobrand"));
}

// Four ways to close the about box: a click on OK, Return and Escape on OK, and the window's
// close.
void TestWebPlaces::aboutBoxCloses_data() {
    QTest::addColumn<BoxAction>("close");
    QTest::newRow("OK") << BoxAction(
        [](QWidget& box) { QTest::mouseClick(child<QPushButton>(box, "cmdOK"), Qt::LeftButton); });
    QTest::newRow("Enter") << BoxAction(
        [](QWidget& box) { QTest::keyClick(child<QPushButton>(box, "cmdOK"), Qt::Key_Return); });
    QTest::newRow("Esc") << BoxAction(
        [](QWidget& box) { QTest::keyClick(child<QPushButton>(box, "cmdOK"), Qt::Key_Escape); });
    QTest::newRow("close box") << BoxAction([](QWidget& box) { box.close(); });
}

// Opens the about box from frmMain's menu, inspects it while it is shown, closes it one of the
// four ways, and then checks that it is unloaded and that nothing opened.
void TestWebPlaces::aboutBoxCloses() {
    QFETCH(BoxAction, close);
    FakeSystem system;
    auto& main = static_cast<frmMain&>(loadWindow(system, QStringLiteral("frmMain")));
    bool wasModal = false;
    QWindow* ownerOfBox = nullptr;
    Qt::WindowType boxType = Qt::Widget;
    Qt::WindowFlags boxFlags;
    // Queued with a zero timer because trigger does not return while the box is open; the timer
    // fires inside the box's own event loop, when the box exists.
    QTimer::singleShot(0, [&] {
        QVERIFY(system.program.forms().isLoaded<frmAbout>());
        auto& about = system.program.forms().get<frmAbout>();
        wasModal = about.isVisible() && about.isModal();
        ownerOfBox = about.windowHandle()->transientParent();
        boxType = about.windowType();
        boxFlags = about.windowFlags();
        close(about);
    });
    child<QAction>(main, "mnuAbout")->trigger(); // returns once the box is closed
    // Only set if the box was visible and modal when the timer ran.
    QVERIFY(wasModal);
    // Owned by the window whose menu opened it, so the window manager keeps
    // it above that window and minimises and restores the two together; a
    // dialog with a close box only.
    QCOMPARE(ownerOfBox, main.windowHandle());
    QCOMPARE(boxType, Qt::Dialog);
    QVERIFY(!(boxFlags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(boxFlags & Qt::WindowCloseButtonHint);
    QVERIFY(!system.program.forms().isLoaded<frmAbout>());
    QVERIFY(system.launcher.opened.isEmpty());
    QVERIFY(main.isVisible());
}

// Opens the about box twice from frmDisplay, and each time clicks both links before OK; the box
// must stay visible after the links.
void TestWebPlaces::aboutBoxLinksKeepItOpen() {
    FakeSystem system;
    auto& display = static_cast<frmDisplay&>(loadWindow(system, QStringLiteral("frmDisplay")));
    QList<frmAbout*> boxes;
    auto clickLinksThenOk = [&] {
        auto& about = system.program.forms().get<frmAbout>();
        boxes << &about;
        QCOMPARE(about.windowTitle(), QStringLiteral("Cookiora v1.75"));
        QVERIFY(child<QLabel>(about, "Label1")
                    ->text()
                    .startsWith(u"Fortune Cookie is a form of divination"));
        // Every label of the box must show its whole text, as checked by textShowsWhole.
        for (QLabel* label : about.findChildren<QLabel*>())
            QVERIFY2(textShowsWhole(*label, label->text()), qPrintable(label->objectName()));
        QTest::mouseClick(child<LinkLabel>(about, "lblHomePage"), Qt::LeftButton);
        QTest::mouseClick(child<LinkLabel>(about, "lblCobrand"), Qt::LeftButton);
        QVERIFY(about.isVisible());
        QTest::mouseClick(child<QPushButton>(about, "cmdOK"), Qt::LeftButton);
    };
    QTimer::singleShot(0, clickLinksThenOk);
    child<QAction>(display, "mnuAbout")->trigger();
    // Deletes the first closed box before the menu is used again.
    flushDeletes();
    QTimer::singleShot(0, clickLinksThenOk);
    child<QAction>(display, "mnuAbout")->trigger();
    // Each opening adds the home page and then the full-brand page, in click order.
    QCOMPARE(system.launcher.opened,
             (QStringList{maker({}), help(QStringLiteral("/fully-branded.html")), maker({}),
                          help(QStringLiteral("/fully-branded.html"))}));
    QCOMPARE(boxes.size(), 2); // a fresh box each time
}

// A file that cannot be opened reads as empty, so a missing packaging file fails its contains
// check rather than passing.
void TestWebPlaces::aboutBoxTellsTheLicence() {
    // The description's closing sentence names the holder of the rights and
    // the licence the package and its metainfo declare.
    const auto read = [](const char* path) {
        QFile file(QStringLiteral(COOKIORA_SOURCE_DIR "/") + QLatin1String(path));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QVERIFY(read("debian/copyright").contains(QStringLiteral("\nLicense: Expat\n")));
    QVERIFY(read("packaging/org.cookiora.Cookiora.metainfo.xml.in")
                .contains(QStringLiteral("<project_license>MIT</project_license>")));
    FakeSystem system;
    const QString description =
        child<QLabel>(loadWindow(system, QStringLiteral("frmAbout")), "Label1")->text();
    QVERIFY2(description.endsWith(QStringLiteral(
                 " Copyright 2026 the Cookiora project; free software under the MIT (Expat) "
                 "licence.")),
             qPrintable(description));
    // The closing sentence must be the only statement of the licence; the word "rights" must
    // appear nowhere in the description.
    QVERIFY(!description.contains(QStringLiteral("rights")));
}

// Each row gives the window, the caption raised to the front, the links Tab must reach, and the
// page each link opens, in the same order as links.
void TestWebPlaces::linksReachedByKeyboard_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("front"); // the offer caption in front, if any
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("urls");
    const QString home = maker({});
    const QString coBrand = help(QStringLiteral("/co-brand.html"));
    const QString fullBrand = help(QStringLiteral("/fully-branded.html"));
    for (const char* window : {"frmMain", "frmDisplay"}) {
        QTest::addRow("%s, co-brand in front", window)
            << window << "lblCobrand" << QStringList{"Label61", "lblCobrand"}
            << QStringList{home, coBrand};
        QTest::addRow("%s, full-brand in front", window)
            << window << "lblFullBrand" << QStringList{"Label61", "lblFullBrand"}
            << QStringList{home, fullBrand};
    }
    QTest::addRow("frmAbout") << "frmAbout" << QString() << QStringList{"lblHomePage", "lblCobrand"}
                              << QStringList{home, fullBrand};
}

void TestWebPlaces::linksReachedByKeyboard() {
    QFETCH(QString, window);
    QFETCH(QString, front);
    QFETCH(QStringList, links);
    QFETCH(QStringList, urls);
    FakeSystem system;
    QWidget& shown = loadWindow(system, window);
    // Raising the named caption puts it on top, which decides which caption is in the tab chain.
    if (!front.isEmpty())
        shown.findChild<QWidget*>(front)->raise();
    shown.show();
    // Keyboard focus and key presses need the window shown and active.
    QVERIFY(QTest::qWaitForWindowActive(&shown));

    // Tab goes round the whole window: every link in sight is on the way,
    // the caption hidden behind the other is not.
    QStringList reached;
    QWidget* start = QApplication::focusWidget();
    QVERIFY(start);
    // Capped at 40 presses, so a chain that never comes back to the starting widget still ends;
    // the check right after the loop then fails.
    for (int step = 0; step < 40; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // Each link is recorded once however often it is passed, and the list is sorted below, so
        // only the set of links counts, not the order.
        if (qobject_cast<LinkLabel*>(now) && !reached.contains(now->objectName()))
            reached << now->objectName();
        if (now == start)
            break;
    }
    QCOMPARE(QApplication::focusWidget(), start);
    reached.sort();
    QStringList expected = links;
    expected.sort();
    QCOMPARE(reached, expected);
    QVERIFY(system.launcher.opened.isEmpty()); // passing by opens nothing

    // Enter, Space and the keypad's Enter each open the link's page once.
    for (qsizetype i = 0; i < links.size(); ++i) {
        auto* link = shown.findChild<QWidget*>(links[i]);
        link->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), link);
        // Cleared for each link, so the three presses must add exactly three opens of that link's
        // page.
        system.launcher.opened.clear();
        QTest::keyClick(link, Qt::Key_Return);
        QTest::keyClick(link, Qt::Key_Space);
        QTest::keyClick(link, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(system.launcher.opened, QStringList(3, urls[i]));
    }
    // Neither walking the chain nor pressing links ends the process.
    QCOMPARE(system.process.ends, 0);
}

QTEST_MAIN(TestWebPlaces)
#include "tst_web_places.moc"
