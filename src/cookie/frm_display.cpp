#include "frm_display.h"

#include "app/controls.h"
#include "app/failure_kinds.h"
#include "app/look.h"
#include "app/program.h"
#include "app/twips.h"
#include "farewell/frm_exit_screen.h"
#include "fortune_catalogue.h"
#include "frm_main.h"
#include "web/promo_captions.h"
#include "web/window_links.h"
#include "window_menus.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

namespace cookiora {

namespace {

PictureBox* makeBrokenCookie(QWidget* parent, const QString& name, const QString& artwork) {
    auto* picture = new PictureBox(artwork, parent);
    picture->setObjectName(name);
    picture->hide();
    return picture;
}

} // namespace

frmDisplay::frmDisplay(Program& program) : Form(program) {
    setObjectName(QStringLiteral("frmDisplay"));

    menuBar = new QMenuBar(this);
    QMenu* file = addMenu(menuBar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    mnuFileBack = addEntry(file, QStringLiteral("mnuFileBack"), QStringLiteral("&Back"));
    mnuExit = addEntry(file, QStringLiteral("mnuExit"), QStringLiteral("E&xit"));
    static_cast<WebMenus&>(*this) =
        addWebMenus(menuBar, QStringLiteral("&Check for Software Update"),
                    QStringLiteral("mnuFileSep1"), QStringLiteral("mnuFileSep2"));

    setFixedDesign(8670, 5670, menuBar);
    QWidget* window = client();
    paintBackground(window, colours::white);

    Frame2 = makePanel(window, QStringLiteral("Frame2"), colours::darkGrey);
    place(Frame2, 0, 0, 8655, 615);
    Label61 = promo::makeDiscussionBoardCaption(Frame2);
    place(Label61, 120, 120, 8400, 585);

    Frame5 = makePanel(window, QStringLiteral("Frame5"), colours::darkGrey);
    place(Frame5, 0, 4680, 8655, 975);
    cmdOK = makeCommandButton(Frame5, QStringLiteral("cmdOK"), QStringLiteral("&Back"),
                              colours::buttonFace);
    place(cmdOK, 6000, 280, 1260, 465);
    cmdExit = makeCommandButton(Frame5, QStringLiteral("cmdExit"), QStringLiteral("&Exit"),
                                colours::buttonFace);
    place(cmdExit, 7320, 280, 1260, 465);
    // This window never reorders the two offer captions: co-brand in front.
    const promo::OfferCaptions offers =
        promo::makeOfferCaptions(Frame5, twipsRect(120, 240, 5745, 615));
    lblFullBrand = offers.lblFullBrand;
    lblCobrand = offers.lblCobrand;

    Frame1 = makePanel(window, QStringLiteral("Frame1"), colours::white);
    place(Frame1, 0, 600, 8655, 4095);
    picBrokenTwo = makeBrokenCookie(Frame1, QStringLiteral("picBrokenTwo"),
                                    QStringLiteral(":/assets/broken_left.svg"));
    place(picBrokenTwo, 2985, 480, 2700, 2055);
    picBrokenThree = makeBrokenCookie(Frame1, QStringLiteral("picBrokenThree"),
                                      QStringLiteral(":/assets/broken_right.svg"));
    place(picBrokenThree, 2918, 480, 2835, 2100);
    picBrokenOne = makeBrokenCookie(Frame1, QStringLiteral("picBrokenOne"),
                                    QStringLiteral(":/assets/broken_middle.svg"));
    place(picBrokenOne, 2858, 480, 2955, 2130);

    Label2 = makeLabel(Frame1, QStringLiteral("Label2"), QStringLiteral("Your Fortune For Today "),
                       verdana(9.75, true, true), colours::darkOrange);
    place(Label2, 3000, 2760, 2625, 240);
    lblFortuneMassage =
        makeLabel(Frame1, QStringLiteral("lblFortuneMassage"), modFortunrCookies::fortune(150),
                  verdana(9.75, true), colours::red);
    place(lblFortuneMassage, 240, 3000, 8175, 975);
    lblFortuneMassage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblFortuneMassage->setWordWrap(true);
    // A fortune worth keeping can be selected, and Ctrl+C copies all of it.
    lblFortuneMassage->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                               Qt::TextSelectableByKeyboard);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this,
            [this] { QGuiApplication::clipboard()->setText(lblFortuneMassage->text()); });

    for (QLabel* label : {static_cast<QLabel*>(Label61), static_cast<QLabel*>(lblFullBrand),
                          static_cast<QLabel*>(lblCobrand), Label2})
        fitFont(*label, {label->text()});
    // One font for every fortune, chosen once from the whole catalogue.
    static const QFont fortuneFont = [this] {
        QStringList all;
        for (int n = 0; n < modFortunrCookies::fortuneCount; ++n)
            all << modFortunrCookies::fortune(n);
        fitFont(*lblFortuneMassage, all);
        return lblFortuneMassage->font();
    }();
    lblFortuneMassage->setFont(fortuneFont);

    setTabOrder(cmdOK, cmdExit);
    cmdOK->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(mnuFileBack, &QAction::triggered, this, [this] { cmdOK_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { ignoreFailure([&] { leave(); }); });
    connectWebPlaces(*this, program);
    connect(mnuExit, &QAction::triggered, this,
            [this] { untrapped("mnuExit_Click", [&] { leave(); }); });
}

void frmDisplay::Form_Unload() {
    untrapped("Form_Unload", [&] { showExitScreen(program); });
}

void frmDisplay::cmdOK_Click() {
    // Every step runs even when an earlier one failed.
    FormRegistry& forms = program.forms();
    frmMain* main = nullptr;
    ignoreFailure([&] { main = &forms.get<frmMain>(); });
    if (main) {
        ignoreFailure([&] {
            main->picOne->show();
            main->picTwo->show();
            main->picThree->show();
        });
        ignoreFailure([&] {
            main->shp1->hide();
            main->shp2->hide();
            main->shp3->hide();
            main->shp4->hide();
        });
    }
    // The unload shows the exit screen; it is hidden again only once the
    // cookie window is back.
    ignoreFailure([&] { forms.unload(*this); });
    if (main)
        ignoreFailure([&] { main->show(); });
    ignoreFailure([&] { forms.get<frmExitScreen>().hide(); });
}

void frmDisplay::leave() {
    program.forms().unload(*this);
}

void frmDisplay::closeEvent(QCloseEvent* event) {
    event->ignore();
    leave();
}

} // namespace cookiora
