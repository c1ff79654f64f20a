#pragma once

// The three promotional captions of the cookie and fortune windows, as their
// designs give them ("&&" shows a single "&").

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

} // namespace cookiora::promo
