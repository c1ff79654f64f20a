#pragma once

// The three promotional captions of the cookie and fortune windows, as their
// designs give them ("&&" shows a single "&").

#include "app/controls.h"
#include "app/look.h"

#include <QString>

namespace cookiora::promo {

inline QString discussionBoard() {
    return QStringLiteral("The Most Popular Online Arcanel Discussion Board. Best Resource For "
                          "Everything Arcanel. Visit Zorvane Now");
}

inline QString fullBrand() {
    return QStringLiteral("Home Business Opportunity. Start your own Internet business and make "
                          "money online. Get this software fully branded for your website. Click "
                          "here for more details.");
}

inline QString coBrand() {
    return QStringLiteral("Co-brand this software for your site.  Increase loyalty and traffic to "
                          "your site. Put your site's name &&  link here. See \"Help\" for "
                          "details.Click Here for more info on co-branding.");
}

// The discussion board caption in the top band: orange on white, centred.
inline LinkLabel* makeDiscussionBoardCaption(QWidget* band) {
    auto* caption = makeLinkLabel(band, QStringLiteral("Label61"), captionText(discussionBoard()),
                                  verdana(8.25, true, true), colours::orange, colours::white);
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    return caption;
}

// The two offer captions in the bottom band, sharing one opaque rectangle.
// The co-brand caption is made last, so the layout has it in front.
struct OfferCaptions {
    LinkLabel* lblFullBrand;
    LinkLabel* lblCobrand;
};

inline OfferCaptions makeOfferCaptions(QWidget* band, const QRect& place) {
    OfferCaptions offers{};
    offers.lblFullBrand =
        makeLinkLabel(band, QStringLiteral("lblFullBrand"), captionText(fullBrand()),
                      verdana(8.25, true, true), colours::blue, colours::white);
    offers.lblCobrand = makeLinkLabel(band, QStringLiteral("lblCobrand"), captionText(coBrand()),
                                      verdana(8.25, true, true), colours::blue, colours::white);
    for (LinkLabel* offer : {offers.lblFullBrand, offers.lblCobrand}) {
        offer->setGeometry(place);
        offer->setWordWrap(true);
    }
    return offers;
}

} // namespace cookiora::promo
