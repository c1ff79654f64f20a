#include "real_platform.h"

#include "window_stacking.h"

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace cookiora {

void SystemRandom::seedFromTimer() {
    // Wall time and a high-resolution tick together, so two starts within
    // the same millisecond still differ.
    const auto wall = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    const auto tick = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq seq{static_cast<std::uint32_t>(wall), static_cast<std::uint32_t>(wall >> 32),
                      static_cast<std::uint32_t>(tick), static_cast<std::uint32_t>(tick >> 32)};
    engine_.seed(seq);
}

float SystemRandom::next() {
    // 24 random bits make every float in [0, 1) a multiple of 2^-24, so the
    // result can never round up to 1.
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

SystemClock::SystemClock() {
    elapsed_.start();
}

double SystemClock::monotonicSeconds() {
    return static_cast<double>(elapsed_.nsecsElapsed()) / 1e9;
}

void SystemClock::processEventsFor(double seconds) {
    // Sleeps in the event loop instead of spinning: the loop wakes for window
    // events and for the timer, nothing else.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(std::ceil(seconds * 1000.0)));
    loop.exec();
}

QDate SystemClock::today() {
    return QDate::currentDate();
}

MessageAnswer QtMessageBoxes::show(const QString& text, MessageIcon icon, MessageButtons buttons,
                                   QWidget* owner) {
    // The program's texts break lines with a lone carriage return, which a
    // label does not show as a break.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    // Owned by the window that raised it (its owner window on Windows), so
    // it is stacked above that window and goes with it. The owner may be
    // unloaded while the box waits: the box is then deleted with it, and the
    // guard below sees that.
    QPointer<QMessageBox> box = new QMessageBox(
        icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::Information, title_,
        shown, QMessageBox::NoButton, owner);
    std::unique_ptr<QMessageBox> unowned(owner ? nullptr : box.data());
    if (buttons == MessageButtons::YesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
    }
    box->setWindowModality(Qt::ApplicationModal);
    // A box with no owner here (a second copy's refusal) would lie under a
    // window kept on top, the running copy's exit screen say, waiting for an
    // answer nobody can give: it is kept on top itself. After the modality,
    // which sets the box's window flags afresh.
    if (!owner)
        keepOnTop(*box);
    const int answer = box->exec();
    if (owner)
        delete box.data();
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void ImmediateExit::endProcess() {
    // Nothing is saved at exit and no further handler may run: leave now,
    // without destructors or atexit handlers.
    std::fflush(nullptr);
#ifdef Q_OS_WIN
    // _Exit ends through ExitProcess, which still runs the process-exit
    // code of every loaded DLL, Qt's global destructors among it.
    TerminateProcess(GetCurrentProcess(), 0);
#endif
    std::_Exit(0);
}

} // namespace cookiora
