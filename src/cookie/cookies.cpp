/*
 * Holds the one table of cookie designs. Each row gives a name, an accessible name, the whole and
 * broken pictures, and their places in twips on the two windows.
 */
#include "cookies.h"

namespace cookiora {

const std::vector<CookieDesign>& cookies() {
    // A cookie's pictures are assets/cookie_<side>.svg and broken_<side>.svg.
    const auto cookie = [](const char* name, const char* side, const QString& accessibleName,
                           const QRect& placeTwips, const QRect& brokenPlaceTwips) {
        // The fields follow CookieDesign's declaration order; a reordered struct would put values
        // in the wrong fields. For example, side "left" gives ":/assets/cookie_left.svg" and
        // ":/assets/broken_left.svg".
        return CookieDesign{QLatin1String(name),
                            accessibleName,
                            QStringLiteral(":/assets/cookie_%1.svg").arg(QLatin1String(side)),
                            placeTwips,
                            QStringLiteral(":/assets/broken_%1.svg").arg(QLatin1String(side)),
                            brokenPlaceTwips};
    };
    // Built once, on the first call, and then returned by reference for the rest of the run.
    static const std::vector<CookieDesign> table = {
        cookie("Two", "left", QStringLiteral("Left cookie"), {600, 1440, 1680, 1170},
               {2985, 480, 2700, 2055}),
        cookie("One", "middle", QStringLiteral("Middle cookie"), {2280, 1440, 1905, 1170},
               {2858, 480, 2955, 2130}),
        cookie("Three", "right", QStringLiteral("Right cookie"), {4185, 1440, 1725, 1170},
               {2918, 480, 2835, 2100}),
    };
    return table;
}

} // namespace cookiora
