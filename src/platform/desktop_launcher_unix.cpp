#include "desktop_launcher.h"

#include <QDesktopServices>
#include <QUrl>

namespace cookiora {

void DesktopLauncher::open(const QString& url) {
    // The URL goes out as the program built it: no escaping is added here.
    // The result is not looked at; a missing browser leaves the window as
    // it was.
    QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}

} // namespace cookiora
