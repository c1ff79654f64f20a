/*
 * The constructor starts FcInit on a thread; thenListFonts replaces that thread with one that
 * joins it and then lists Qt's font families. wait and the destructor join whichever thread is
 * current.
 */
#include "font_warm_up.h"

#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace cookiora {

FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

void FontWarmUp::thenListFonts() {
    // Moving the running thread into the lambda leaves thread_ unjoinable before reassignment,
    // which would otherwise terminate the program.
    thread_ = std::thread([configuration = std::move(thread_)]() mutable {
        if (configuration.joinable())
            configuration.join();
        QFontDatabase::families();
    });
}

FontWarmUp::~FontWarmUp() {
    wait();
}

void FontWarmUp::wait() {
    if (thread_.joinable())
        thread_.join();
}

} // namespace cookiora
