/*
 * Builds what the cookie and fortune windows share: the menu bar, the dark top and bottom bands,
 * and the captions that open web pages. The constructor makes the menus and ties each action to a
 * destinations page: most run through ignoreFailure, while the Make Money entry and the offer
 * captions run through untrapped with a handler name. A derived window then calls makeTopBand,
 * makeBottomBand and makeOffers, and makeOffers must come after makeBottomBand, because it parents
 * both offers to the band that call stores in bottomBand_. addFileEntry relies on fileMenu_, which
 * the constructor sets.
 */
#include "banded_window.h"

#include "app/controls.h"
#include "app/failure_kinds.h"
#include "app/look.h"
#include "app/twips.h"
#include "web/destinations.h"
#include "web/frm_about.h"

#include <QMenu>
#include <QMenuBar>

namespace cookiora {

namespace {

// The captions as the designs give them ("&&" shows a single "&").
const QString discussionBoardText =
    QStringLiteral("The Most Popular Online Arcanel Discussion Board. Best Resource For "
                   "Everything Arcanel. Visit Zorvane Now");
// captionText turns these into the shown text, so an "&" before a letter is dropped and "&&"
// becomes one "&".
const QString fullBrandText =
    QStringLiteral("Home Business Opportunity. Start your own Internet business and make "
                   "money online. Get this software fully branded for your website. Click "
                   "here for more details.");
// The "&&" here shows as one "&": "name &&  link" becomes "name &  link", keeping both spaces.
const QString coBrandText =
    QStringLiteral("Co-brand this software for your site.  Increase loyalty and traffic to "
                   "your site. Put your site's name &&  link here. See \"Help\" for "
                   "details.Click Here for more info on co-branding.");

// Adds a named entry; a caption of "-" makes a separator.
QAction* addEntry(QWidget* menu, const QString& name, const QString& caption) {
    // Only the exact caption "-" counts as a separator, and it gets an action with no text. Any
    // other caption, an empty one included, becomes an ordinary entry.
    const bool separator = caption == QStringLiteral("-");
    QAction* action = separator ? new QAction(menu) : new QAction(caption, menu);
    action->setSeparator(separator);
    // Every entry, separators too, gets the object name so it can be found by name. The parameter
    // is a QWidget, so the same function adds entries both to a QMenu and straight onto the
    // QMenuBar, as Donate and Make Money are.
    action->setObjectName(name);
    menu->addAction(action);
    return action;
}

// Names both the menu and its menu-bar action, so a lookup by name finds the entry whichever of
// the two it searches.
QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

} // namespace

// Help entries go in design order: Online Help, Visit Us Online, separator, the update entry,
// separator, About. Only the update caption and the two separator names come from the design.
BandedWindow::BandedWindow(Program& program, const HelpMenuDesign& design) : FormWindow(program) {
    menuBar_ = new QMenuBar(this);
    fileMenu_ = addMenu(menuBar_, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    QMenu* help = addMenu(menuBar_, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    QAction* online = addEntry(help, QStringLiteral("mnuOnline"), QStringLiteral("&Online Help"));
    QAction* visit = addEntry(help, QStringLiteral("mnuVisit"), QStringLiteral("&Visit Us Online"));
    addEntry(help, design.firstSeparator, QStringLiteral("-"));
    QAction* update = addEntry(help, QStringLiteral("mnuUpdate"), design.updateCaption);
    addEntry(help, design.secondSeparator, QStringLiteral("-"));
    QAction* about = addEntry(help, QStringLiteral("mnuAbout"), QStringLiteral("&About Software"));
    QAction* donate = addEntry(menuBar_, QStringLiteral("mnuDonate"), QStringLiteral("&Donate"));
    QAction* makeMoney =
        addEntry(menuBar_, QStringLiteral("mkmoney"), QStringLiteral("Make Money &Online"));
    makeMoney->setEnabled(false); // designed off; nothing switches it on

    using destinations::Page;
    // A factory for slots: each call captures its page by value, so every connected action opens
    // its own page, and any failure to open it is ignored.
    const auto ignored = [this](Page page) {
        return [this, page] { ignoreFailure([&] { destinations::open(this->program, page); }); };
    };
    connect(online, &QAction::triggered, this, ignored(Page::OnlineHelp));
    connect(visit, &QAction::triggered, this, ignored(Page::Home));
    connect(update, &QAction::triggered, this, ignored(Page::Download));
    connect(donate, &QAction::triggered, this, ignored(Page::DonateInfo));
    // Make Money stays off, but its handler is wired anyway, through untrapped rather than
    // ignoreFailure.
    connect(makeMoney, &QAction::triggered, this, [this] {
        untrapped("mkmoney_Click", [&] { destinations::open(this->program, Page::FullBrandInfo); });
    });
    // The About box is modal, with this window as its parent.
    connect(about, &QAction::triggered, this,
            [this] { ignoreFailure([&] { frmAbout::showModal(this->program, this); }); });
}

// Valid only after the constructor has run, since fileMenu_ is set there.
QAction* BandedWindow::addFileEntry(const QString& name, const QString& caption) {
    return addEntry(fileMenu_, name, caption);
}

void BandedWindow::makeTopBand(const QRect& bandTwips, const QRect& captionTwips) {
    // The band's parent is client(), and its place is given in twips and turned into pixels by
    // place().
    QFrame* band = makePanel(client(), QStringLiteral("Frame2"), colours::darkGrey);
    place(band, bandTwips);
    discussionBoard_ =
        makeLinkLabel(band, QStringLiteral("Label61"), captionText(discussionBoardText),
                      designFont(8.25, true, true), colours::orange, colours::white);
    // Alignment and word wrap must be set before fitFont, because textFits measures with both.
    // Without wrap, this long caption would be judged as one line.
    discussionBoard_->setAlignment(Qt::AlignCenter);
    discussionBoard_->setWordWrap(true);
    // The label is placed before fitting, because fitFont reads its geometry and its container's
    // rectangle. The band has to be placed first too, or the visible part it clips to would be
    // wrong.
    place(discussionBoard_, captionTwips);
    fitFont(*discussionBoard_, {discussionBoard_->text()});
    connect(discussionBoard_, &LinkLabel::clicked, this, [this] {
        ignoreFailure([&] { destinations::open(program, destinations::Page::Home); });
    });
}

QFrame* BandedWindow::makeBottomBand(const QRect& bandTwips) {
    // Stores the band in bottomBand_. makeOffers parents the offers to it, so until this runs the
    // offers would have no band.
    bottomBand_ = makePanel(client(), QStringLiteral("Frame5"), colours::darkGrey);
    place(bottomBand_, bandTwips);
    return bottomBand_;
}

void BandedWindow::makeOffers(const QRect& offersTwips) {
    // Both offers share one rectangle and one font and colours; which one shows is decided only by
    // stacking order.
    fullBrand_ =
        makeLinkLabel(bottomBand_, QStringLiteral("lblFullBrand"), captionText(fullBrandText),
                      designFont(8.25, true, true), colours::blue, colours::white);
    coBrand_ = makeLinkLabel(bottomBand_, QStringLiteral("lblCobrand"), captionText(coBrandText),
                             designFont(8.25, true, true), colours::blue, colours::white);
    // In a braced list fullBrand_ is taken first and coBrand_ second, and each is placed, wrapped
    // and then fitted on its own. Each may end with a different condensed size.
    for (LinkLabel* offer : {fullBrand_, coBrand_}) {
        place(offer, offersTwips);
        offer->setWordWrap(true);
        fitFont(*offer, {offer->text()});
    }
    connect(coBrand_, &LinkLabel::clicked, this, [this] {
        untrapped("lblCobrand_Click",
                  [&] { destinations::open(program, destinations::Page::CoBrandInfo); });
    });
    connect(fullBrand_, &LinkLabel::clicked, this, [this] {
        untrapped("lblFullBrand_Click",
                  [&] { destinations::open(program, destinations::Page::FullBrandInfo); });
    });
}

// raise() moves the chosen caption to the top of the bottom band's children. The other keeps its
// place behind it and stays in the layout.
void BandedWindow::bringOfferToFront(Offer offer) {
    (offer == Offer::CoBrand ? coBrand_ : fullBrand_)->raise();
}

} // namespace cookiora
