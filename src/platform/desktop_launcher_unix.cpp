#include "desktop_launcher.h"

#include <QDesktopServices>
#include <QUrl>
#include <fcntl.h>
#include <unistd.h>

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

// While it lives, standard error goes nowhere: the opener started meanwhile
// inherits that, so its own complaints (xdg-open repeats the URL) are not
// written either.
class QuietStandardError {
public:
    QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0)
            ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0)
            ::close(nowhere);
    }
    ~QuietStandardError() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

} // namespace

void DesktopLauncher::open(const QString& url) {
    // The URL goes out as the program built it: no escaping is added here.
    // The result is not looked at; a missing browser leaves the window as
    // it was.
    const QtMessageHandler previous = qInstallMessageHandler(dropMessage);
    {
        QuietStandardError quiet;
        QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
    }
    qInstallMessageHandler(previous);
}

bool DesktopLauncher::fits(const QString& url) const {
    // Measured as the opener receives it: Qt hands over the encoded form.
    return QUrl(url, QUrl::TolerantMode).toEncoded().size() <= longestUrl;
}

} // namespace cookiora
