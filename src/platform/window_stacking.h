#pragma once

class QWidget;

namespace cookiora {

// A top-level window that stays above every window not itself kept on top
// (a browser opened from it included). Call before the window is first shown.
void keepOnTop(QWidget& window);

// Call each time such a window has just been shown: where the window system
// must be told again, puts it on top of the others, keeping its position and
// size.
void raiseOnTop(QWidget& window);

} // namespace cookiora
