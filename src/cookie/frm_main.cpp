#include "frm_main.h"

#include "app/controls.h"
#include "app/failure_kinds.h"
#include "app/look.h"
#include "app/program.h"
#include "app/twips.h"
#include "cookies.h"
#include "farewell/frm_exit_screen.h"
#include "fortune_catalogue.h"
#include "frm_display.h"
#include "web/update_reminder.h"

#include <QAction>
#include <QCloseEvent>
#include <algorithm>

namespace cookiora {

frmMain::frmMain(Program& program)
    : BandedWindow(program, {QStringLiteral("Check for Software &Update"),
                             QStringLiteral("mnuHelp1"), QStringLiteral("mnuHelp2")}) {
    // The design font is the default while the labels are made, not the
    // menus (made above) nor what the load handler shows (startup/start_up.h).
    const DesignFontAsDefault whileLabelsAreMade;
    setObjectName(QStringLiteral("frmMain"));
    QAction* mnuExit = addFileEntry(QStringLiteral("mnuExit"), QStringLiteral("E&xit"));

    setFixedDesign(6570, 4755, menuBar());
    QWidget* window = client();
    paintBackground(window, colours::white);

    makeTopBand({20, 0, 6540, 615}, {0, 120, 6600, 465});

    QFrame* Frame1 = makePanel(window, QStringLiteral("Frame1"), colours::white);
    place(Frame1, 20, 600, 6540, 3255);
    QLabel* Label1 =
        makeLabel(Frame1, QStringLiteral("Label1"),
                  QStringLiteral(
                      "Predict your fortune and know your thought of the day with the help of "
                      "Cookiora. It is an interesting divination software that cones with an "
                      "easy-to-use interface. The little fortune cookies will reveal a new fortune "
                      "for you each time you click upon them."),
                  designFont(8.25, true), Qt::black);
    place(Label1, 240, 240, 6015, 975);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);

    // Tab runs through the cookies from left to right.
    for (const CookieDesign& design : cookies()) {
        auto* cookie = new CookieButton(design.artwork, design.accessibleName, Frame1);
        cookie->setObjectName(QStringLiteral("pic") + design.name);
        place(cookie, design.placeTwips);
        if (!cookies_.empty())
            setTabOrder(cookies_.back(), cookie);
        const int clicked = int(cookies_.size());
        connect(cookie, &CookieButton::clicked, this, [this, clicked] { cookieSequence(clicked); });
        cookies_.push_back(cookie);
    }

    QLabel* lblCaption = makeLabel(Frame1, QStringLiteral("lblCaption"),
                                   QStringLiteral("Click On Any One Cookie to Know Your Fortune"),
                                   designFont(11.25, true), Qt::black);
    place(lblCaption, 360, 2760, 5775, 270);
    lblCaption->setAlignment(Qt::AlignCenter);

    picMessage = makePanel(Frame1, QStringLiteral("picMessage"), colours::white);
    picMessage->setFrameShape(QFrame::Box);
    place(picMessage, 1440, 1800, 3375, 495);
    picMessage->hide();
    // It holds the focus while the cookie opens, so that a screen reader
    // says it and no key reaches a control the user did not choose.
    picMessage->setAccessibleName(QStringLiteral("Please Wait"));
    picMessage->setFocusPolicy(Qt::TabFocus);
    pi = makeLabel(picMessage, QStringLiteral("pi"), QStringLiteral("Please Wait"),
                   designFont(12, true), colours::red);
    place(pi, 120, 120, 1545, 270);
    QWidget** dots[] = {&shp1, &shp2, &shp3, &shp4};
    const int dotLeft[] = {1800, 2120, 2440, 2760};
    for (int i = 0; i < 4; ++i) {
        QWidget* dot = makeDot(picMessage, QStringLiteral("shp%1").arg(i + 1), colours::red);
        place(dot, dotLeft[i], 240, 135, 135);
        dot->hide();
        *dots[i] = dot;
    }

    makeBottomBand({20, 3840, 6540, 900});
    makeOffers({120, 160, 6225, 615});

    // The wait box is fitted when first shown: start-up then opens no font
    // face for a caption that is not on screen.
    for (QLabel* label : {Label1, lblCaption})
        fitFont(*label, {label->text()});

    // Tab runs through the cookies first, then the captions that link.
    setTabOrder(cookies_.back(), discussionBoardCaption());

    connect(mnuExit, &QAction::triggered, this,
            [this] { ignoreFailure([&] { mnuExit_Click(); }); });
}

void frmMain::Form_Load() {
    untrapped("Form_Load", [&] { modHelp::UpdateReminder(program); });
}

void frmMain::Form_Unload() {
    ignoreFailure([&] { showExitScreen(program); });
}

void frmMain::cookieSequence(int clicked) {
    if (drawing_)
        return;
    const QByteArray handler = "pic" + cookies()[clicked].name.toLatin1() + "_Click";
    untrapped(handler.constData(), [&] {
        drawing_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{drawing_};

        intFortuneNumber_ = modFortunrCookies::drawFortuneNumber(program.platform.random.next());
        modFortunrCookies::ShowFortune(program, intFortuneNumber_);
        drawn_ = cookies_[clicked];
        // A hidden control hands the focus on along the chain, to a link:
        // the focus leaves the cookies before they go, for the wait box.
        if (std::find(cookies_.begin(), cookies_.end(), focusWidget()) != cookies_.end())
            focusWidget()->clearFocus();
        for (CookieButton* cookie : cookies_)
            cookie->hide();
        fitFont(*pi, {pi->text()});
        picMessage->show();
        picMessage->setFocus(Qt::OtherFocusReason);
        for (QWidget* dot : {shp1, shp2, shp3, shp4}) {
            dot->show();
            Delay(1);
        }
        if (focusWidget() == picMessage)
            picMessage->clearFocus();
        picMessage->hide();
        auto& display = program.forms().get<frmDisplay>();
        display.revealBroken(clicked);
        hide();
        // The first draw of a run loads the exit screen here, unseen.
        program.forms().get<frmExitScreen>().hide();
        display.show();
    });
}

void frmMain::showCookies() {
    for (CookieButton* cookie : cookies_)
        cookie->show();
    for (QWidget* dot : {shp1, shp2, shp3, shp4})
        dot->hide();
    if (drawn_)
        drawn_->setFocus(Qt::OtherFocusReason);
}

void frmMain::Delay(qint16 seconds) {
    Clock& clock = program.platform.clock;
    const double end = clock.monotonicSeconds() + seconds;
    for (double now = clock.monotonicSeconds(); now < end; now = clock.monotonicSeconds())
        clock.processEventsFor(end - now);
}

void frmMain::mnuExit_Click() {
    close();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // While the cookie is being opened the window stays; the draw must finish
    // on a living window.
    if (drawing_) {
        event->ignore();
        return;
    }
    BandedWindow::closeEvent(event);
}

} // namespace cookiora
