#include "destinations.h"

#include "app/program.h"
#include "site_hosts.h"

namespace cookiora {

void WebLink(Program& program, const QString& url) {
    program.platform.launcher.open(url);
}

namespace destinations {

QString MakerSiteHost() {
    return QStringLiteral(COOKIORA_MAKER_SITE_HOST);
}

QString HelpSiteHost() {
    return QStringLiteral(COOKIORA_HELP_SITE_HOST);
}

QString url(Page page) {
    enum class Site { Maker, Help };
    const auto at = [](Site site, const char* path) {
        return QStringLiteral("http://") +
               (site == Site::Maker ? MakerSiteHost() : HelpSiteHost()) + QLatin1String(path);
    };
    switch (page) {
    case Page::Home:
        return at(Site::Maker, "");
    case Page::OnlineHelp:
        return at(Site::Maker, "/cookiora/cookiora-help.html");
    case Page::Download:
        return at(Site::Maker, "/cookiora/download-cookiora.html");
    case Page::SoftwareCatalogue:
        return at(Site::Maker, "/arcanelsoftwares");
    case Page::DonateInfo:
        return at(Site::Help, "/donate.html");
    case Page::CoBrandInfo:
        return at(Site::Help, "/co-brand.html");
    case Page::FullBrandInfo:
        return at(Site::Help, "/fully-branded.html");
    case Page::ReferAFriendScript:
        return at(Site::Maker, "/qzms-refer-a-friend.php");
    case Page::Product:
        return at(Site::Maker, "/cookiora/");
    }
    return {};
}

void open(Program& program, Page page) {
    WebLink(program, url(page));
}

} // namespace destinations

} // namespace cookiora
