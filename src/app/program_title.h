#pragma once

#include <QString>

namespace cookiora {

// The product name: the title of every message box.
inline QString programTitle() {
    return QStringLiteral("Cookiora");
}

// The name of the program's desktop entry, without ".desktop": what ties
// its windows to their launcher in docks and task bars.
inline QString desktopFileName() {
    return QStringLiteral("org.cookiora.Cookiora");
}

// The caption of every window of the program.
inline QString windowCaption() {
    return QStringLiteral("Cookiora v1.75");
}

} // namespace cookiora
