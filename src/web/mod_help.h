#pragma once

// The maker's web pages, and the one way they are opened (module modHelp).

#include <QString>

namespace cookiora {

class Program;

// Hands a complete URL to the default browser. It returns nothing, reports
// nothing, never waits and adds no escaping.
void WebLink(Program& program, const QString& url);

namespace destinations {
QString MakerSiteHost();
QString HelpSiteHost();
QString HomePage();
QString OnlineHelpPage();
QString DownloadPage();
QString SoftwareCataloguePage();
QString DonateInfoPage();
QString CoBrandInfoPage();
QString FullBrandInfoPage();
// The refer-a-friend script's address, without its query.
QString ReferAFriendScript();
// Never opened: sent inside the refer-a-friend request.
QString ProductPage();
} // namespace destinations

// One opener for each page that a control opens.
namespace modHelp {
void HomePage(Program& program);
void OnlineHelpPage(Program& program);
void DownloadPage(Program& program);
void SoftwareCataloguePage(Program& program);
void DonateInfoPage(Program& program);
void CoBrandInfoPage(Program& program);
void FullBrandInfoPage(Program& program);
} // namespace modHelp

} // namespace cookiora
