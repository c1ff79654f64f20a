/*
 * Turns the maker's and the help site's host names into page addresses and hands them to the
 * platform's URL launcher. Each modHelp opener is one WebLink call with one destinations address.
 */
#include "mod_help.h"

#include "app/program.h"
#include "site_hosts.h"

namespace cookiora {

// The text goes to the launcher as it is; whatever happens after that, failure included, is the
// launcher's.
void WebLink(Program& program, const QString& url) {
    program.platform.launcher.open(url);
}

namespace destinations {

// The hosts are fixed at build time; QStringLiteral takes only a string literal, so each macro
// must expand to one.
QString MakerSiteHost() {
    return QStringLiteral(COOKIORA_MAKER_SITE_HOST);
}

QString HelpSiteHost() {
    return QStringLiteral(COOKIORA_HELP_SITE_HOST);
}

static QString maker(const char* path) {
    return QStringLiteral("http://") + MakerSiteHost() + QLatin1String(path);
}

static QString help(const char* path) {
    return QStringLiteral("http://") + HelpSiteHost() + QLatin1String(path);
}

QString HomePage() {
    return maker("");
}

QString OnlineHelpPage() {
    return maker("/cookiora/cookiora-help.html");
}

QString DownloadPage() {
    return maker("/cookiora/download-cookiora.html");
}

QString SoftwareCataloguePage() {
    return maker("/arcanelsoftwares");
}

QString DonateInfoPage() {
    return help("/donate.html");
}

QString CoBrandInfoPage() {
    return help("/co-brand.html");
}

QString FullBrandInfoPage() {
    return help("/fully-branded.html");
}

QString ReferAFriendScript() {
    return maker("/qzms-refer-a-friend.php");
}

QString ProductPage() {
    return maker("/cookiora/");
}

} // namespace destinations

namespace modHelp {

void HomePage(Program& program) {
    WebLink(program, destinations::HomePage());
}

void OnlineHelpPage(Program& program) {
    WebLink(program, destinations::OnlineHelpPage());
}

void DownloadPage(Program& program) {
    WebLink(program, destinations::DownloadPage());
}

void SoftwareCataloguePage(Program& program) {
    WebLink(program, destinations::SoftwareCataloguePage());
}

void DonateInfoPage(Program& program) {
    WebLink(program, destinations::DonateInfoPage());
}

void CoBrandInfoPage(Program& program) {
    WebLink(program, destinations::CoBrandInfoPage());
}

void FullBrandInfoPage(Program& program) {
    WebLink(program, destinations::FullBrandInfoPage());
}

} // namespace modHelp

} // namespace cookiora
