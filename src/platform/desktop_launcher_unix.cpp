#include "desktop_launcher.h"

#include <QDesktopServices>
#include <QUrl>
#include <cstdio>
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

// While it lives, the standard streams lead nowhere: the opener started
// meanwhile inherits them, so nothing it prints (xdg-open and the browsers
// it starts may repeat the URL, with what the user typed) reaches the
// program's output or the journal that keeps it, and it is handed no
// terminal to read from or write to.
class QuietStandardStreams {
public:
    QuietStandardStreams() {
        // What the program wrote before goes where it was meant to.
        std::fflush(nullptr);
        const int nowhere = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        for (int stream = 0; stream < streams; ++stream) {
            saved_[stream] = ::fcntl(stream, F_DUPFD_CLOEXEC, streams);
            if (nowhere >= 0)
                ::dup2(nowhere, stream);
        }
        if (nowhere >= 0)
            ::close(nowhere);
    }
    ~QuietStandardStreams() {
        for (int stream = 0; stream < streams; ++stream) {
            if (saved_[stream] >= 0) {
                ::dup2(saved_[stream], stream);
                ::close(saved_[stream]);
            }
        }
    }
    QuietStandardStreams(const QuietStandardStreams&) = delete;
    QuietStandardStreams& operator=(const QuietStandardStreams&) = delete;

private:
    // Standard input, output and error.
    static constexpr int streams = 3;
    int saved_[streams] = {-1, -1, -1};
};

} // namespace

void DesktopLauncher::open(const QString& url) {
    // The URL goes out as the program built it: no escaping is added here.
    // The result is not looked at; a missing browser leaves the window as
    // it was.
    const QtMessageHandler previous = qInstallMessageHandler(dropMessage);
    {
        QuietStandardStreams quiet;
        QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
    }
    qInstallMessageHandler(previous);
}

bool DesktopLauncher::fits(const QString& url) const {
    // Measured as the opener receives it: Qt hands over the encoded form.
    return QUrl(url, QUrl::TolerantMode).toEncoded().size() <= longestUrl;
}

} // namespace cookiora
