#include "desktop_launcher.h"

#include <QByteArray>
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

namespace cookiora {

void DesktopLauncher::open(const QString& url) {
    // The shell's "Open" verb in the ANSI code page, no owner window, the
    // root of drive C as working directory; the result is not looked at.
    const QByteArray file = url.toLocal8Bit();
    ShellExecuteA(nullptr, "Open", file.constData(), nullptr, "C:\\", SW_SHOWNORMAL);
}

} // namespace cookiora
