/*
 * Builds the about box from fixed design coordinates: the program's caption, a description, two
 * links to the maker's pages and an OK button that accepts. Every way of closing it ends in done,
 * which hands the box to the form registry to unload rather than closing it directly. showModal
 * fetches the box from that registry, ties it to the calling window at the window-system level,
 * and runs a modal loop that ends once the registry has hidden it.
 */
#include "frm_about.h"

#include "app/controls.h"
#include "app/failure_kinds.h"
#include "app/look.h"
#include "app/program.h"
#include "app/program_title.h"
#include "app/twips.h"
#include "destinations.h"

#include <QPushButton>
#include <QWindow>

namespace cookiora {

namespace {
// Shared by both link labels and the rule Line2, so links and rule match.
const QColor linkColour{192, 64, 0};
const QColor darkRed{64, 0, 0};
// The dialog face the design's dark red and brown texts stand on.
const QColor dialogFace{240, 240, 240};
} // namespace

frmAbout::frmAbout(Program& program) : FormWindow(program) {
    setObjectName(QStringLiteral("frmAbout"));
    setFixedDesign(6015, 4095);
    // A dialog with a close box only: it cannot be minimised or maximised,
    // and, owned by the window that opened it, it is never left out of sight
    // behind or without that window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // While the box is up, no other window of the program takes input.
    setWindowModality(Qt::ApplicationModal);
    QWidget* box = client();
    paintBackground(box, dialogFace);

    picIcon = new PictureBox(QStringLiteral(":/assets/cookiora.svg"), box);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    place(picIcon, 120, 120, 480, 480);

    Label2 = makeLabel(box, QStringLiteral("Label2"), windowCaption(), designFont(9.75, true),
                       Qt::black, QColor(255, 192, 192));
    place(Label2, 780, 240, 2715, 240);

    Label1 = makeLabel(
        box, QStringLiteral("Label1"),
        QStringLiteral(
            "Fortune Cookie is a form of divination the origin of which can be traced back to the "
            "ancient Chinese civilization. Cookiora is an excellent and an interesting software "
            "which predicts your future for a particular day. The software is simple with an easy "
            "to use interface and can be adminstered within two to five minutes. All you have to "
            "do is to click on a cookie icon of your choice and the software does the rest for "
            "you. Copyright 2026 the Cookiora project; free software under the MIT (Expat) "
            "licence."),
        designFont(8.25), darkRed, QColor(255, 255, 128));
    place(Label1, 240, 660, 5835, 1575);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblHomePage = makeLinkLabel(box, QStringLiteral("lblHomePage"),
                                QStringLiteral("Click here to visit Zorvane"),
                                designFont(8.25, false, true), linkColour);
    place(lblHomePage, 1935, 2232, 4050, 195);

    Label3 = makeLabel(box, QStringLiteral("Label3"),
                       QStringLiteral("Home Business Opportunity. Start your own Internet business "
                                      "and make money online. Get this software fully branded for "
                                      "your website."),
                       designFont(8.25, true), darkRed);
    place(Label3, 240, 2520, 5565, 675);
    Label3->setWordWrap(true);

    lblCobrand = makeLinkLabel(box, QStringLiteral("lblCobrand"),
                               QStringLiteral("Click here for more details"),
                               designFont(8.25, false, true), linkColour);
    place(lblCobrand, 3600, 3240, 2295, 195);

    Line2 = makePanel(box, QStringLiteral("Line2"), linkColour);
    // Only the height is a raw pixel count, so the rule stays one pixel thick whatever twips gives
    // for the other three values.
    Line2->setGeometry(twips(0), twips(3480), twips(6150), 1);

    cmdOK =
        makeCommandButton(box, QStringLiteral("cmdOK"), QStringLiteral("&OK"), colours::buttonFace);
    cmdOK->setFont(designFont(8.25, true));
    place(cmdOK, 4680, 3615, 1260, 345);
    // OK is both the button Enter presses and the one Esc stands for.
    cmdOK->setDefault(true);
    cmdOK->setFocus();

    // Runs after all the placing above, so each font is fitted to the label's final size and its
    // current text.
    for (QLabel* label : {Label2, Label1, static_cast<QLabel*>(lblHomePage), Label3,
                          static_cast<QLabel*>(lblCobrand)})
        fitFont(*label, {label->text()});

    // A failure in opening the home page is swallowed by ignoreFailure; the lblCobrand slot below
    // has no such wrapper, so a failure there is not caught here.
    connect(lblHomePage, &LinkLabel::clicked, this, [this] {
        ignoreFailure([&] { destinations::open(this->program, destinations::Page::Home); });
    });
    // The link under the full-brand offer text of Label3 opens the full-brand page.
    connect(lblCobrand, &LinkLabel::clicked, this,
            [this] { destinations::open(this->program, destinations::Page::FullBrandInfo); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

// Ignores the result code and does not call QDialog::done; the registry's unload is what hides the
// box, and that ends exec in showModal.
void frmAbout::done(int) {
    ignoreFailure([&] { program.forms().unload(*this); });
}

void frmAbout::showModal(Program& program, QWidget* owner) {
    // The box lives in the form registry, not on this stack.
    auto& box = program.forms().get<frmAbout>();
    // winId creates the native window first, so windowHandle below is not null; without an owner
    // the box simply has no transient parent.
    if (owner) {
        // Owned at the window-system level only: the registry, not the
        // owner, decides when the box is discarded.
        box.winId();
        box.windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    box.show();
    box.activateWindow();
    // Returns once the registry has hidden the box.
    box.exec();
}

} // namespace cookiora
