#include "desktop_launcher.h"

#include <QDesktopServices>
#include <QUrl>

namespace cookiora {

// The URL reaches the browser as one argument of xdg-open, a shell script
// that in turn hands it to the opener it finds. Linux limits one argument to
// MAX_ARG_STRLEN, 32 pages of 4 KiB, its closing NUL included; anything
// longer fails at exec with E2BIG and nothing opens.
const qsizetype DesktopLauncher::longestUrl = 32 * 4096 - 1;

namespace {

// Qt reports a failed launch with the whole URL, and a URL can carry what
// the user typed: nothing of it may reach a log.
void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

void DesktopLauncher::open(const QString& url) {
    // The URL goes out as the program built it: no escaping is added here.
    // The result is not looked at; a missing browser leaves the window as
    // it was.
    const QtMessageHandler previous = qInstallMessageHandler(dropMessage);
    QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
    qInstallMessageHandler(previous);
}

bool DesktopLauncher::fits(const QString& url) const {
    // Measured as the opener receives it: Qt hands over the encoded form.
    return QUrl(url, QUrl::TolerantMode).toEncoded().size() <= longestUrl;
}

} // namespace cookiora
