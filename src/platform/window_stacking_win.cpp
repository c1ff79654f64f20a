#include "window_stacking.h"

#include <QWidget>
#include <windows.h>

namespace cookiora {

void keepOnTop(QWidget& window) {
    // Qt then makes the window with WS_EX_TOPMOST itself and never takes it
    // off again when it changes the window's flags or shows it anew;
    // SetWindowPos below tells Windows again each time it is shown.
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
}

void raiseOnTop(QWidget& window) {
    // Topmost, shown, where it is and as large as it is, without activation.
    SetWindowPos(reinterpret_cast<HWND>(window.winId()), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

} // namespace cookiora
