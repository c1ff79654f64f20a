#include "frm_display.h"

#include "app/controls.h"
#include "app/failure_kinds.h"
#include "app/look.h"
#include "app/program.h"
#include "app/twips.h"
#include "cookies.h"
#include "farewell/frm_exit_screen.h"
#include "fortune_catalogue.h"
#include "frm_main.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QShortcut>

namespace cookiora {

frmDisplay::frmDisplay(Program& program)
    : BandedWindow(program, {QStringLiteral("&Check for Software Update"),
                             QStringLiteral("mnuFileSep1"), QStringLiteral("mnuFileSep2")}) {
    setObjectName(QStringLiteral("frmDisplay"));
    QAction* mnuFileBack = addFileEntry(QStringLiteral("mnuFileBack"), QStringLiteral("&Back"));
    QAction* mnuExit = addFileEntry(QStringLiteral("mnuExit"), QStringLiteral("E&xit"));

    setFixedDesign(8670, 5670, menuBar());
    QWidget* window = client();
    paintBackground(window, colours::white);

    makeTopBand({0, 0, 8655, 615}, {120, 120, 8400, 585});

    QFrame* Frame5 = makeBottomBand({0, 4680, 8655, 975});
    QPushButton* cmdOK = makeCommandButton(Frame5, QStringLiteral("cmdOK"), QStringLiteral("&Back"),
                                           colours::buttonFace);
    place(cmdOK, 6000, 280, 1260, 465);
    QPushButton* cmdExit = makeCommandButton(Frame5, QStringLiteral("cmdExit"),
                                             QStringLiteral("&Exit"), colours::buttonFace);
    place(cmdExit, 7320, 280, 1260, 465);
    // This window never reorders the two offer captions: co-brand in front.
    makeOffers({120, 240, 5745, 615});

    QFrame* Frame1 = makePanel(window, QStringLiteral("Frame1"), colours::white);
    place(Frame1, 0, 600, 8655, 4095);
    for (const CookieDesign& design : cookies()) {
        auto* picture = new PictureBox(design.brokenArtwork, Frame1);
        picture->setObjectName(QStringLiteral("picBroken") + design.name);
        picture->setAccessibleName(QStringLiteral("Broken cookie"));
        place(picture, design.brokenPlaceTwips);
        picture->hide();
        broken_.push_back(picture);
    }

    QLabel* Label2 =
        makeLabel(Frame1, QStringLiteral("Label2"), QStringLiteral("Your Fortune For Today "),
                  designFont(9.75, true, true), colours::darkOrange);
    place(Label2, 3000, 2760, 2625, 240);
    fitFont(*Label2, {Label2->text()});
    lblFortuneMassage =
        makeLabel(Frame1, QStringLiteral("lblFortuneMassage"), modFortunrCookies::fortune(150),
                  designFont(9.75, true), colours::red);
    place(lblFortuneMassage, 240, 3000, 8175, 975);
    lblFortuneMassage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblFortuneMassage->setWordWrap(true);
    // A fortune worth keeping can be selected, and Ctrl+C copies all of it.
    lblFortuneMassage->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                               Qt::TextSelectableByKeyboard);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this,
            [this] { QGuiApplication::clipboard()->setText(lblFortuneMassage->text()); });

    // One font for every fortune, chosen once from the whole catalogue.
    static const QFont fortuneFont = [this] {
        QStringList all;
        for (int n = 0; n < modFortunrCookies::fortuneCount; ++n)
            all << modFortunrCookies::fortune(n);
        fitFont(*lblFortuneMassage, all);
        return lblFortuneMassage->font();
    }();
    lblFortuneMassage->setFont(fortuneFont);

    // The fortune is what this window is for: it has the focus when the
    // window comes up, so a screen reader says it first; Tab goes on to Back
    // and comes round to it again.
    lblFortuneMassage->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(lblFortuneMassage, cmdOK);
    setTabOrder(cmdOK, cmdExit);
    lblFortuneMassage->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(mnuFileBack, &QAction::triggered, this, [this] { cmdOK_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { ignoreFailure([&] { leave(); }); });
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
    if (main)
        main->showCookies();
    // The unload shows the exit screen; it is hidden again only once the
    // cookie window is back.
    ignoreFailure([&] { forms.unload(*this); });
    if (main) {
        main->show();
        // Back in the window the user chose: it takes the keyboard.
        main->activateWindow();
    }
    ignoreFailure([&] { forms.get<frmExitScreen>().hide(); });
}

void frmDisplay::showFortune(int number) {
    if (number >= 0 && number < modFortunrCookies::fortuneCount) {
        lblFortuneMassage->setText(modFortunrCookies::fortune(number));
        // Read when the window is announced, whatever has the focus.
        setAccessibleDescription(lblFortuneMassage->text());
    }
}

void frmDisplay::revealBroken(int cookie) {
    if (cookie >= 0 && cookie < int(broken_.size()))
        broken_[cookie]->show();
}

void frmDisplay::leave() {
    program.forms().unload(*this);
}

} // namespace cookiora
