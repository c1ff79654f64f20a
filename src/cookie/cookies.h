#pragma once

// The cookies, in one table: a new cookie is one row here and its two
// pictures in assets/.

#include <QRect>
#include <QString>
#include <vector>

namespace cookiora {

struct CookieDesign {
    // The cookie window's picture is "pic" + name, the fortune window's
    // broken one "picBroken" + name.
    QString name;
    QString accessibleName;
    QString artwork;
    // In twips, on the cookie window's Frame1.
    QRect placeTwips;
    QString brokenArtwork;
    // In twips, on the fortune window's Frame1.
    QRect brokenPlaceTwips;
};

// Left to right, the order Tab takes through them.
const std::vector<CookieDesign>& cookies();

} // namespace cookiora
