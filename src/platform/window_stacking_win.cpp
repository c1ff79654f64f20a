#include "window_stacking.h"

#include <QWidget>
#include <windows.h>

namespace cookiora {

void keepOnTop(QWidget&) {
    // SetWindowPos does it each time the window is shown.
}

void raiseOnTop(QWidget& window) {
    // Topmost, shown, where it is and as large as it is, without activation.
    SetWindowPos(reinterpret_cast<HWND>(window.winId()), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

} // namespace cookiora
