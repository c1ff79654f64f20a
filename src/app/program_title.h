#pragma once

#include "version.h"

#include <QGuiApplication>
#include <QString>

namespace cookiora {

// The product name: the title of every message box.
inline QString programTitle() {
    return QStringLiteral(COOKIORA_PRODUCT_NAME);
}

// The name of the program's desktop entry, without ".desktop": what ties
// its windows to their launcher in docks and task bars.
inline QString desktopFileName() {
    return QStringLiteral("org.cookiora.Cookiora");
}

// Names the program to the desktop. The application name is the class of
// every window (the desktop entry's StartupWMClass under X11); the desktop
// file name is the app id under Wayland.
inline void identifyProgram() {
    QGuiApplication::setApplicationName(programTitle());
    QGuiApplication::setDesktopFileName(desktopFileName());
}

// The caption of every window of the program.
inline QString windowCaption() {
    return QStringLiteral(COOKIORA_PRODUCT_NAME " v" COOKIORA_VERSION);
}

} // namespace cookiora
