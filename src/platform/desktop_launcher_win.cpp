#include "desktop_launcher.h"

#include <QByteArray>
#include <shellapi.h>
#include <windows.h>

namespace cookiora {

// The shell parses a URL given to ShellExecuteA in buffers of
// INTERNET_MAX_URL_LENGTH (2083) characters, its closing NUL included; a
// longer one does not reach the browser whole. This is far below the
// 32,767 characters of a command line, so it is the limit that counts.
const qsizetype DesktopLauncher::longestUrl = 2083 - 1;

void DesktopLauncher::open(const QString& url) {
    // The shell's "Open" verb in the ANSI code page, no owner window, the
    // root of drive C as working directory; the result is not looked at.
    const QByteArray file = url.toLocal8Bit();
    ShellExecuteA(nullptr, "Open", file.constData(), nullptr, "C:\\", SW_SHOWNORMAL);
}

bool DesktopLauncher::fits(const QString& url) const {
    return url.toLocal8Bit().size() <= longestUrl;
}

} // namespace cookiora
