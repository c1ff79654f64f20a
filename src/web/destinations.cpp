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
    static const struct {
        Page page;
        Site site;
        const char* path;
    } pages[] = {
        {Page::Home, Site::Maker, ""},
        {Page::OnlineHelp, Site::Maker, "/cookiora/cookiora-help.html"},
        {Page::Download, Site::Maker, "/cookiora/download-cookiora.html"},
        {Page::SoftwareCatalogue, Site::Maker, "/arcanelsoftwares"},
        {Page::DonateInfo, Site::Help, "/donate.html"},
        {Page::CoBrandInfo, Site::Help, "/co-brand.html"},
        {Page::FullBrandInfo, Site::Help, "/fully-branded.html"},
        {Page::ReferAFriendScript, Site::Maker, "/qzms-refer-a-friend.php"},
        {Page::Product, Site::Maker, "/cookiora/"},
    };
    for (const auto& place : pages)
        if (place.page == page)
            return QStringLiteral("http://") +
                   (place.site == Site::Maker ? MakerSiteHost() : HelpSiteHost()) +
                   QLatin1String(place.path);
    return {};
}

void open(Program& program, Page page) {
    WebLink(program, url(page));
}

} // namespace destinations

} // namespace cookiora
