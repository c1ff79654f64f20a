#pragma once

#include <QString>

namespace cookiora {

// The product name: the title of every message box.
inline QString programTitle() {
    return QStringLiteral("Cookiora");
}

// The caption of every window of the program.
inline QString windowCaption() {
    return QStringLiteral("Cookiora v1.75");
}

} // namespace cookiora
