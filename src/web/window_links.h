/*
 * Connects the link captions and web menu items that the cookie and fortune windows share to the
 * pages they open, and the About item to the modal about box. Some slots swallow failures through
 * ignoreFailure; the others pass the call, with the handler's name, to untrapped.
 */
#pragma once

// The web places that the cookie window and the fortune window share: the
// same controls open the same pages, with the same failure handling.

#include "app/controls.h"
#include "app/failure_kinds.h"
#include "app/program.h"
#include "frm_about.h"
#include "mod_help.h"

#include <QAction>

namespace cookiora {

// Window must have the nine controls named below; each connection uses the window as its context,
// so it is removed when the window is destroyed.
template <class Window> void connectWebPlaces(Window& window, Program& program) {
    Program* p = &program;
    // Builds a slot from a plain opener function; p is copied into it, so the slot still reaches
    // the program after this call returns.
    auto ignored = [p](void (*open)(Program&)) {
        return [p, open] { ignoreFailure([&] { open(*p); }); };
    };
    auto notTrapped = [p](const char* handler, void (*open)(Program&)) {
        return [p, handler, open] { untrapped(handler, [&] { open(*p); }); };
    };
    QObject::connect(window.Label61, &LinkLabel::clicked, &window, ignored(modHelp::HomePage));
    QObject::connect(window.lblCobrand, &LinkLabel::clicked, &window,
                     notTrapped("lblCobrand_Click", modHelp::CoBrandInfoPage));
    QObject::connect(window.lblFullBrand, &LinkLabel::clicked, &window,
                     notTrapped("lblFullBrand_Click", modHelp::FullBrandInfoPage));
    QObject::connect(window.mkmoney, &QAction::triggered, &window,
                     notTrapped("mkmoney_Click", modHelp::FullBrandInfoPage));
    QObject::connect(window.mnuOnline, &QAction::triggered, &window,
                     ignored(modHelp::OnlineHelpPage));
    QObject::connect(window.mnuVisit, &QAction::triggered, &window, ignored(modHelp::HomePage));
    QObject::connect(window.mnuUpdate, &QAction::triggered, &window,
                     ignored(modHelp::DownloadPage));
    QObject::connect(window.mnuDonate, &QAction::triggered, &window,
                     ignored(modHelp::DonateInfoPage));
    QObject::connect(window.mnuAbout, &QAction::triggered, &window, [p, owner = &window] {
        ignoreFailure([&] { frmAbout::showModal(*p, owner); });
    });
}

} // namespace cookiora
