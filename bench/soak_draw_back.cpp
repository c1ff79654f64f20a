// Soak: a thousand draw-and-back cycles through the real windows on a fake
// clock, printing live widgets and resident memory as it goes. Both should
// settle after the first cycles and stay flat.
//   QT_QPA_PLATFORM=offscreen soak_draw_back [cycles]

#include "app/controls.h"
#include "app/frm_startup.h"
#include "cookie/frm_display.h"
#include "cookie/frm_main.h"
#include "fake_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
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

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int cycles = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    FakeSystem system;
    system.program.forms().get<frmStartup>();
    frmMain& main = system.program.forms().get<frmMain>();
    QAbstractButton* cookies[] = {main.picOne, main.picTwo, main.picThree};

    std::printf("%8s %14s %14s\n", "cycle", "live widgets", "resident KiB");
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        system.random.values = {float(cycle % 156) / 156.0f};
        cookies[cycle % 3]->click();
        system.program.forms().get<frmDisplay>().cmdOK->click();
        flushDeletes();
        QCoreApplication::processEvents();
        if (cycle == 1 || cycle == 10 || cycle % 100 == 0)
            std::printf("%8d %14lld %14ld\n", cycle,
                        static_cast<long long>(QApplication::allWidgets().size()), residentKib());
    }
    return 0;
}
