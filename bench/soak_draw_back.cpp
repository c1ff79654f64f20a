// Soak: a thousand draw-and-back cycles through the real windows on a fake
// clock. Each cycle the fortune window and the cookie window are really
// painted (rendered offscreen), as a user would see them, so whatever
// painting keeps (the style's pixmap cache, glyphs, palettes) is counted.
// Prints live widgets and resident memory as it goes, and fails when the
// resident memory grows by more than 1 MiB between cycle 50 and the last.
//   QT_QPA_PLATFORM=offscreen soak_draw_back [cycles]

#include "app/controls.h"
#include "cookie/frm_display.h"
#include "cookie/frm_main.h"
#include "fake_platform.h"
#include "startup/frm_startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <cstdio>

using namespace cookiora;
using namespace cookiora::testing;

static long residentKib() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : -1;
}

// Paints the whole window into an image, through the same paint events the
// screen gets, and keeps a pixel so the work is not optimised away.
static QRgb paint(QWidget& window) {
    const QImage image = window.grab().toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int cycles = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    const int settled = 50;
    const long allowedGrowthKib = 1024;
    FakeSystem system;
    system.program.forms().get<frmStartup>();
    frmMain& main = system.program.forms().get<frmMain>();
    QAbstractButton* cookies[] = {child<CookieButton>(main, "picOne"),
                                  child<CookieButton>(main, "picTwo"),
                                  child<CookieButton>(main, "picThree")};

    std::printf("%8s %14s %14s\n", "cycle", "live widgets", "resident KiB");
    long atSettled = -1;
    long last = -1;
    unsigned long seen = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        system.random.values = {float(cycle % 156) / 156.0f};
        cookies[cycle % 3]->click();
        auto& display = system.program.forms().get<frmDisplay>();
        QCoreApplication::processEvents();
        seen += paint(display);
        // Focus moves, as with Tab, so the buttons paint in both states.
        child<QPushButton>(display, "cmdExit")->setFocus(Qt::TabFocusReason);
        seen += paint(display);
        child<QPushButton>(display, "cmdOK")->click();
        flushDeletes();
        QCoreApplication::processEvents();
        seen += paint(main);
        last = residentKib();
        if (cycle == settled)
            atSettled = last;
        if (cycle == 1 || cycle == 10 || cycle == settled || cycle % 100 == 0)
            std::printf("%8d %14lld %14ld\n", cycle,
                        static_cast<long long>(QApplication::allWidgets().size()), last);
    }
    std::printf("(painted %lx)\n", seen);
    if (cycles < settled || atSettled < 0)
        return 0;
    const long growth = last - atSettled;
    std::printf("resident memory grew by %ld KiB from cycle %d to cycle %d (allowed %ld)\n", growth,
                settled, cycles, allowedGrowthKib);
    return growth > allowedGrowthKib ? 1 : 0;
}
