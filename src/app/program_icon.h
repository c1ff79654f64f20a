#pragma once

#include <QIcon>

namespace cookiora {

// The program icon for every window and message box: the vector icon
// pre-rendered at the sizes the window system asks a scalable icon for, so
// no window has to parse and paint it while it is being created.
QIcon programIcon();

} // namespace cookiora
