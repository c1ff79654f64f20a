#pragma once

// The maker's web pages, and the one way they are opened.

#include <QString>

namespace cookiora {

class Program;

// Hands a complete URL to the default browser. It returns nothing, reports
// nothing, never waits and adds no escaping.
void WebLink(Program& program, const QString& url);

namespace destinations {

QString MakerSiteHost();
QString HelpSiteHost();

// Every page of the maker's that the program knows.
enum class Page {
    Home,
    OnlineHelp,
    Download,
    SoftwareCatalogue,
    DonateInfo,
    CoBrandInfo,
    FullBrandInfo,
    // The refer-a-friend script's address, without its query.
    ReferAFriendScript,
    // Never opened: sent inside the refer-a-friend request.
    Product,
};

// The page's address.
QString url(Page page);

// Opens the page in the default browser.
void open(Program& program, Page page);

} // namespace destinations

} // namespace cookiora
