#include "window_stacking.h"

#include <QWidget>

namespace cookiora {

void keepOnTop(QWidget& window) {
    // The window manager's stay-on-top hint, set before the window exists so
    // that setting it neither shows nor moves anything.
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
}

void raiseOnTop(QWidget&) {
    // The hint already keeps it there.
}

} // namespace cookiora
