// The exit screen: its design, the message it picks at load, its links and
// its keyboard order.

#include "app/controls.h"
#include "cookie/frm_display.h"
#include "cookie/frm_main.h"
#include "fake_platform.h"
#include "farewell/frm_exit_screen.h"
#include "program_fixture.h"
#include "startup/frm_startup.h"
#include "web/destinations.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <cmath>

using namespace cookiora;
using namespace cookiora::testing;

namespace {

// The program after its cookie window was closed: the exit screen on view.

QColor colour(QWidget* widget, QPalette::ColorRole role) {
    // Reads the widget's resolved palette rather than sampling painted pixels.
    return widget->palette().color(role);
}

} // namespace

// Each slot builds its own FakeSystem, so no program state carries from one test to the next.
class TestExitScreen : public QObject {
    Q_OBJECT
private slots:
    // Flushing deferred deletes makes sure windows closed in one test are gone before the next one
    // starts.
    void cleanup() { flushDeletes(); }
    void design();
    void looksAsDesigned();
    void everyTextFits();
    void messageFromTheLoadStep_data();
    void messageFromTheLoadStep();
    void messageChosenAtTheFirstDrawStays();
    void check1OpensHomePageOncePerClick_data();
    void check1OpensHomePageOncePerClick();
    void catalogueLinkOpensCataloguePage();
    void tabOrder();
};

void TestExitScreen::design() {
    FakeSystem system;
    frmExitScreen& screen = goToExitScreen(system);
    QCOMPARE(screen.windowTitle(), QStringLiteral("Cookiora v1.75"));
    // Client area 11115 x 4725 twips; fixed size, close box only.
    QCOMPARE(child(screen, "client")->size(), QSize(741, 315));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(screen.minimumSize(), screen.maximumSize());
    QVERIFY(screen.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(
        !(screen.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Centred on the screen (to a pixel or two of frame), where making it
    // topmost left it.
    const QPoint offCentre =
        screen.geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    // Three pixels on each axis absorbs the difference between the client geometry and the framed
    // window.
    QVERIFY(qAbs(offCentre.x()) <= 3 && qAbs(offCentre.y()) <= 3);
    struct Expected {
        const char* name;
        const char* container;
        QRect geometry;
    };
    // Each rectangle is relative to the named container, which the loop also checks, so a control
    // moved to another parent fails even if its rectangle matches.
    const Expected controls[] = {
        {"Picture1", "client", {24, 8, 36, 36}},
        {"Label1", "client", {72, 16, 270, 29}},
        {"Label2", "client", {8, 56, 465, 73}},
        {"Check1", "client", {2, 136, 479, 37}},
        {"cmdClose", "client", {400, 184, 83, 25}},
        {"Frame2", "client", {8, 216, 471, 97}},
        {"txtName", "Frame2", {6, 24, 225, 19}},
        {"txtEmail", "Frame2", {240, 24, 225, 19}},
        {"txtFriendName", "Frame2", {6, 48, 225, 19}},
        {"txtFriendEmail", "Frame2", {240, 48, 225, 19}},
        {"cmdSubmit", "Frame2", {128, 72, 225, 19}},
        {"txtMessage", "Frame2", {320, 240, 121, 33}},
        {"Frame6", "client", {488, 8, 249, 305}},
        {"Label3", "Frame6", {8, 24, 233, 257}},
        {"lblGoToHome", "Frame6", {5, 283, 239, 14}},
    };
    for (const Expected& c : controls) {
        QWidget* control = child(screen, c.name);
        QCOMPARE(control->parentWidget()->objectName(), QString::fromLatin1(c.container));
        QCOMPARE(control->geometry(), c.geometry);
        // isVisibleTo follows only the control's own visibility up to the screen, so txtMessage
        // passes here even though it is clipped out of sight.
        QVERIFY(control->isVisibleTo(&screen));
    }

    const QString label3 = child<QLabel>(screen, "Label3")->text();
    // Two sentences of Label3 are separated by exactly 61 spaces. The next checks find that run
    // and rule out a 62nd space anywhere.
    const QString gap(61, u' ');
    QVERIFY(label3.startsWith(QStringLiteral("If you have enjoyed this software")));
    QVERIFY(label3.contains(QStringLiteral("the world\u2019s largest resource")));
    QVERIFY(label3.contains(QStringLiteral("on their interests.") + gap + QStringLiteral("All")));
    QVERIFY(!label3.contains(gap + u' '));
    QVERIFY(label3.endsWith(QStringLiteral("your friends and family. ")));
    // Frame captions are separate labels named after their frame with the suffix Caption.
    const QList<QPair<const char*, QString>> texts = {
        {"Label1", "Cookiora v1.75"},
        {"Check1", "Click Here To Visit Zorvane Now"},
        {"cmdClose", "E&xit"},
        {"Frame2Caption", "Refer A Friend"},
        {"txtName", "Your Name"},
        {"txtEmail", "Your Email Address"},
        {"txtFriendName", "Friend's Name"},
        {"txtFriendEmail", "Friend's Email Address"},
        {"cmdSubmit", "Refer A Friend &Now"},
        {"Frame6Caption", "Download Arcanel Softwares"},
        {"lblGoToHome", "Click Here To Visit Arcanel Softwares"},
    };
    for (const auto& [name, text] : texts) {
        QWidget* control = child(screen, name);
        QString shown;
        // The text accessor is chosen by type: labels first, then buttons (which includes the
        // check box), then line edits.
        if (auto* label = qobject_cast<QLabel*>(control))
            shown = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            shown = button->text();
        else
            shown = qobject_cast<QLineEdit*>(control)->text();
        QCOMPARE(shown, text);
    }
    // The multi-line box is checked outside the loop, and its text keeps a trailing CR LF.
    QCOMPARE(child<MultiLineTextBox>(screen, "txtMessage")->text(),
             QStringLiteral("Your Message\r\n"));
    QCOMPARE(child<MultiLineTextBox>(screen, "txtMessage")->verticalScrollBarPolicy(),
             Qt::ScrollBarAlwaysOn);

    // The message box lies wholly below the frame's lower edge: never seen.
    QVERIFY(child<MultiLineTextBox>(screen, "txtMessage")->y() >=
            child<CaptionFrame>(screen, "Frame2")->height());
    QVERIFY(child<MultiLineTextBox>(screen, "txtMessage")->visibleRegion().isEmpty());
    // Stays on top and, since the user has just closed the window they were
    // in, comes up active with the focus on E&xit.
    QVERIFY(screen.windowFlags() & Qt::WindowStaysOnTopHint);
    // With this attribute off, showing the window activates it. The wait confirms that, even
    // though goToExitScreen never calls activateWindow.
    QVERIFY(!screen.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(screen, "cmdClose"));
}

void TestExitScreen::looksAsDesigned() {
    FakeSystem system;
    frmExitScreen& screen = goToExitScreen(system);
    // The colours are compared exactly: navy is (0, 0, 128), the link is pure yellow and the check
    // box text is (0, 0, 192).
    const QColor navy(0, 0, 128), white(255, 255, 255);
    QCOMPARE(colour(child(screen, "client"), QPalette::Window), white);
    for (const char* frame : {"Frame2", "Frame6"}) {
        QWidget* band = child(screen, frame);
        QCOMPARE(colour(band, QPalette::Window), navy);
        // A child widget paints its palette's Window colour only when autoFillBackground is set.
        QVERIFY(band->autoFillBackground());
        // Caption labels are found by the frame's name plus "Caption", for example Frame2Caption.
        auto* caption = child<QLabel>(*band, qPrintable(QString::fromLatin1(frame) + "Caption"));
        QCOMPARE(colour(caption, QPalette::WindowText), white);
        QVERIFY(caption->font().bold());
    }
    QCOMPARE(colour(child<QLabel>(screen, "Label3"), QPalette::WindowText), white);
    QCOMPARE(colour(child<LinkLabel>(screen, "lblGoToHome"), QPalette::WindowText),
             QColor(255, 255, 0));
    QVERIFY(child<LinkLabel>(screen, "lblGoToHome")->font().bold() &&
            child<LinkLabel>(screen, "lblGoToHome")->font().underline());
    QCOMPARE(colour(child<QCheckBox>(screen, "Check1"), QPalette::WindowText), QColor(0, 0, 192));
    QVERIFY(child<QLabel>(screen, "Label2")->font().bold());
    QVERIFY(child<QPushButton>(screen, "cmdSubmit")->font().bold());
    // The text boxes and the Exit button keep the window's own font, while Label2 and the submit
    // button are bold.
    QCOMPARE(child<QLineEdit>(screen, "txtName")->font(), screen.font());
    QCOMPARE(child<QPushButton>(screen, "cmdClose")->font(), screen.font());
    QCOMPARE(child<QLabel>(screen, "Label1")->font().pointSizeF(), 18.0);
    // The static_cast gives the initializer list a single element type.
    for (QWidget* link :
         {static_cast<QWidget*>(child<QCheckBox>(screen, "Check1")), child(screen, "lblGoToHome")})
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    // Alt+X and Alt+N are the two access keys.
    QCOMPARE(child<QPushButton>(screen, "cmdClose")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
    QCOMPARE(child<QPushButton>(screen, "cmdSubmit")->shortcut(),
             QKeySequence(Qt::ALT | Qt::Key_N));
}

void TestExitScreen::everyTextFits() {
    FakeSystem system;
    frmExitScreen& screen = goToExitScreen(system);
    // Label2 is checked against all four support messages, not only the one drawn this run, since
    // any of them can be picked at load.
    for (int k = 0; k < 4; ++k)
        QVERIFY2(textShowsWhole(*child<QLabel>(screen, "Label2"), frmExitScreen::supportMessage(k)),
                 qPrintable(QStringLiteral("support message %1").arg(k)));
    // Every other label is checked with the text it already holds.
    for (QLabel* label : screen.findChildren<QLabel*>())
        if (label != child<QLabel>(screen, "Label2"))
            QVERIFY2(textShowsWhole(*label, label->text()), qPrintable(label->objectName()));
    // The captions sit inside their frames.
    for (CaptionFrame* frame : screen.findChildren<CaptionFrame*>())
        QVERIFY(frame->rect().contains(frame->caption()->geometry()));
    // Width must take the full size hint, while height only needs to fit one line of the button's
    // font.
    for (QAbstractButton* button : screen.findChildren<QAbstractButton*>()) {
        const QSize needed = button->sizeHint();
        QVERIFY2(needed.width() <= button->width(), qPrintable(button->objectName()));
        QVERIFY2(QFontMetrics(button->font()).height() <= button->height(),
                 qPrintable(button->objectName()));
    }
}

void TestExitScreen::messageFromTheLoadStep_data() {
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("k");
    // The rows sit on and just inside the quarter boundaries. 0.2499999 still gives 0, 0.25 starts
    // message 1, and the largest float below 1 still gives 3.
    QTest::newRow("0") << 0.0f << 0;
    QTest::newRow("just below a quarter") << 0.2499999f << 0;
    QTest::newRow("a quarter") << 0.25f << 1;
    QTest::newRow("a half") << 0.5f << 2;
    QTest::newRow("three quarters") << 0.75f << 3;
    QTest::newRow("largest below 1") << std::nextafter(1.0f, 0.0f) << 3;
}

void TestExitScreen::messageFromTheLoadStep() {
    QFETCH(float, r);
    QFETCH(int, k);
    FakeSystem system;
    // The fake generator hands out queued values in order. Here the only one is used by the exit
    // screen's load.
    system.random.values = {r};
    // The exit screen is loaded directly, without start-up, so its load step alone accounts for
    // the one seed and the one draw.
    auto& screen = system.program.forms().get<frmExitScreen>();
    QCOMPARE(system.random.seeds, 1); // re-seeded before the value is drawn
    QCOMPARE(child<QLabel>(screen, "Label2")->text(), frmExitScreen::supportMessage(k));
    // Loading alone puts nothing on screen.
    QCoreApplication::processEvents();
    QVERIFY(!screen.isVisible());
}

// The exit screen loaded during the first draw is kept, so closing later shows that same instance
// with its first message.
void TestExitScreen::messageChosenAtTheFirstDrawStays() {
    FakeSystem system;
    system.program.forms().get<frmStartup>();
    auto& main = system.program.forms().get<frmMain>();
    // The draw, then the exit screen's message (3), then the second draw.
    system.random.values = {0.1f, 0.8f, 0.3f};
    QTest::mouseClick(child<CookieButton>(main, "picOne"), Qt::LeftButton);
    auto& screen = system.program.forms().get<frmExitScreen>();
    // Two seeds: one from start-up and one from loading the exit screen during the first draw.
    QCOMPARE(system.random.seeds, 2);
    // Calls the Back handler directly rather than clicking the button.
    system.program.forms().get<frmDisplay>().cmdOK_Click();
    QTest::mouseClick(child<CookieButton>(main, "picTwo"), Qt::LeftButton);
    system.program.forms().get<frmDisplay>().close();
    QCoreApplication::processEvents();

    // The same address proves the registry kept the instance. The unchanged seed count and message
    // 3 (from 0.8, in the last quarter) show there was no reload.
    QCOMPARE(&system.program.forms().get<frmExitScreen>(), &screen);
    QVERIFY(screen.isVisible());
    QCOMPARE(system.random.seeds, 2);
    QCOMPARE(child<QLabel>(screen, "Label2")->text(), frmExitScreen::supportMessage(3));
}

void TestExitScreen::check1OpensHomePageOncePerClick_data() {
    // Where the mouse clicks, as a fraction of the control's width; none for
    // the Space key. The hand shows over the whole control, and a click
    // anywhere there works.
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<qreal>("across");
    QTest::newRow("mouse on the box") << false << 0.02;
    QTest::newRow("mouse in the middle") << false << 0.5;
    QTest::newRow("mouse at the far end, past the caption") << false << 0.99;
    // The across value is ignored for the Space row.
    QTest::newRow("Space key") << true << 0.0;
}

void TestExitScreen::check1OpensHomePageOncePerClick() {
    QFETCH(bool, keyboard);
    QFETCH(qreal, across);
    FakeSystem system;
    frmExitScreen& screen = goToExitScreen(system);
    int toggles = 0;
    // Counting toggled signals shows the handler unchecking the box, which the final unchecked
    // state alone would not prove.
    connect(child<QCheckBox>(screen, "Check1"), &QCheckBox::toggled, this, [&] { ++toggles; });
    // A second round checks that clicking again opens the page again, one entry per click.
    for (int click = 1; click <= 2; ++click) {
        if (keyboard)
            QTest::keyClick(child<QCheckBox>(screen, "Check1"), Qt::Key_Space);
        else
            QTest::mouseClick(child<QCheckBox>(screen, "Check1"), Qt::LeftButton, {},
                              QPoint(int(child<QCheckBox>(screen, "Check1")->width() * across),
                                     child<QCheckBox>(screen, "Check1")->height() / 2));
        QVERIFY(!child<QCheckBox>(screen, "Check1")->isChecked());
        // QStringList(click, url) holds click copies of the URL, so after round two exactly two
        // openings are expected.
        QCOMPARE(system.launcher.opened,
                 QStringList(click, destinations::url(destinations::Page::Home)));
    }
    // Each click checks the box and the handler clears it again.
    QCOMPARE(toggles, 4);
    QVERIFY(screen.isVisible());
    // Opening the page neither closes the screen nor ends the process.
    QCOMPARE(system.process.ends, 0);
}

void TestExitScreen::catalogueLinkOpensCataloguePage() {
    FakeSystem system;
    frmExitScreen& screen = goToExitScreen(system);
    // The link label opens the software catalogue page and leaves the exit screen on view.
    QTest::mouseClick(child<LinkLabel>(screen, "lblGoToHome"), Qt::LeftButton);
    QCOMPARE(system.launcher.opened,
             QStringList{destinations::url(destinations::Page::SoftwareCatalogue)});
    QVERIFY(screen.isVisible());
}

void TestExitScreen::tabOrder() {
    FakeSystem system;
    frmExitScreen& screen = goToExitScreen(system);
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // cmdClose already holds the focus from the show, so the round starts there.
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(screen, "cmdClose"));
    QStringList order;
    // Nine presses cover the eight other stops plus the return to cmdClose.
    for (int i = 0; i < 9; ++i) {
        // Each Tab goes to whichever widget has focus, as a real keyboard press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    // The icon is no stop; the catalogue link closes the round.
    QCOMPARE(order, (QStringList{"Check1", "txtName", "cmdSubmit", "txtEmail", "txtFriendEmail",
                                 "txtFriendName", "txtMessage", "lblGoToHome", "cmdClose"}));
    // Tab left the message box's text as it was.
    QCOMPARE(child<MultiLineTextBox>(screen, "txtMessage")->text(),
             QStringLiteral("Your Message\r\n"));
    QVERIFY(system.launcher.opened.isEmpty()); // passing by opens nothing

    // From the message field, Tab and then Enter open the catalogue once.
    child<MultiLineTextBox>(screen, "txtMessage")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<LinkLabel>(screen, "lblGoToHome"));
    // Return on the focused link acts as a click.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(system.launcher.opened,
             QStringList{destinations::url(destinations::Page::SoftwareCatalogue)});
    QVERIFY(screen.isVisible());
    QCOMPARE(system.process.ends, 0);
}

QTEST_MAIN(TestExitScreen)
#include "tst_exit_screen.moc"
