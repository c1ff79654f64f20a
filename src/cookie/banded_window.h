#pragma once

#include "app/form.h"

#include <QRect>

class QAction;
class QFrame;
class QMenu;
class QMenuBar;

namespace cookiora {

class LinkLabel;

// The two offer captions that share a cookie window's bottom band.
enum class Offer { FullBrand, CoBrand };

// The base of the cookie window and the fortune window: a window with the
// menu bar (the File menu and the web menus), the dark top band with the
// discussion board caption, the dark bottom band with the two offers, and
// the pages they open.
class BandedWindow : public FormWindow<QWidget> {
    Q_OBJECT
public:
    // Puts the offer's caption in front of the other one.
    void bringOfferToFront(Offer offer);

protected:
    // The Help menu's update entry differs between the windows in its
    // caption, the separators around it in their names.
    struct HelpMenuDesign {
        QString updateCaption;
        QString firstSeparator;
        QString secondSeparator;
    };
    BandedWindow(Program& program, const HelpMenuDesign& help);

    QMenuBar* menuBar() const { return menuBar_; }
    // Adds a named entry to the File menu.
    QAction* addFileEntry(const QString& name, const QString& caption);

    // The dark grey top band and its caption, placed in twips; the caption
    // opens the home page.
    void makeTopBand(const QRect& bandTwips, const QRect& captionTwips);
    LinkLabel* discussionBoardCaption() const { return discussionBoard_; }

    // The dark grey bottom band, placed in twips.
    QFrame* makeBottomBand(const QRect& bandTwips);
    // The two offer captions in the bottom band, sharing one rectangle in
    // twips. The co-brand caption is made last, so the layout has it in
    // front.
    void makeOffers(const QRect& offersTwips);

private:
    QMenuBar* menuBar_;
    QMenu* fileMenu_;
    LinkLabel* discussionBoard_ = nullptr;
    QFrame* bottomBand_ = nullptr;
    LinkLabel* fullBrand_ = nullptr;
    LinkLabel* coBrand_ = nullptr;
};

} // namespace cookiora
