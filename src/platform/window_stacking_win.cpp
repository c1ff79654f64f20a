#include "window_stacking.h"

#include <QGuiApplication>
#include <QWidget>
#include <windows.h>

namespace cookiora {

namespace {

// A window handle of Windows' own, made by Qt's Windows platform. Elsewhere
// (the offscreen platform the suites use) winId() is a mere counter, and
// Windows takes a small number as the live window of that index, perhaps
// another thread's: a SetWindowPos on it can block that long.
HWND nativeHandle(const QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("windows") || !window.internalWinId())
        return nullptr;
    const auto handle = reinterpret_cast<HWND>(window.internalWinId());
    return IsWindow(handle) ? handle : nullptr;
}

} // namespace

void keepOnTop(QWidget& window) {
    // Qt then makes the window with WS_EX_TOPMOST itself and never takes it
    // off again when it changes the window's flags or shows it anew;
    // SetWindowPos below tells Windows again each time it is shown.
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
}

void raiseOnTop(QWidget& window) {
    const HWND handle = nativeHandle(window);
    if (!handle)
        return;
    // Topmost, shown, where it is and as large as it is, without activation.
    SetWindowPos(handle, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

} // namespace cookiora
