#include "desktop_launcher.h"

#include <QByteArray>
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

namespace cookiora {

// ShellExecuteA copies a URL into a buffer of INTERNET_MAX_URL_LENGTH
// (32 + sizeof("://") + 2048 = 2084 characters, its closing NUL included),
// and launches are seen to fail past 2,082 characters: far below the 32,767
// characters of a command line, so this is the limit that counts. The
// smaller of the two readings is kept.
const qsizetype DesktopLauncher::longestUrl = 2082;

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
