#pragma once

#include <QMenu>
#include <QMenuBar>

namespace cookiora {

// Adds a named entry; a caption of "-" makes a separator.
inline QAction* addEntry(QWidget* menu, const QString& name, const QString& caption) {
    QAction* action =
        caption == QStringLiteral("-") ? new QAction(menu) : new QAction(caption, menu);
    action->setSeparator(caption == QStringLiteral("-"));
    action->setObjectName(name);
    menu->addAction(action);
    return action;
}

inline QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

// The Help menu and the two commands on the bar that both windows carry;
// they differ only in the update entry's caption and the separators' names.
struct WebMenus {
    QAction* mnuOnline;
    QAction* mnuVisit;
    QAction* mnuUpdate;
    QAction* mnuAbout;
    QAction* mnuDonate;
    QAction* mkmoney;
};

inline WebMenus addWebMenus(QMenuBar* bar, const QString& updateCaption,
                            const QString& firstSeparator, const QString& secondSeparator) {
    QMenu* help = addMenu(bar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    WebMenus menus{};
    menus.mnuOnline = addEntry(help, QStringLiteral("mnuOnline"), QStringLiteral("&Online Help"));
    menus.mnuVisit = addEntry(help, QStringLiteral("mnuVisit"), QStringLiteral("&Visit Us Online"));
    addEntry(help, firstSeparator, QStringLiteral("-"));
    menus.mnuUpdate = addEntry(help, QStringLiteral("mnuUpdate"), updateCaption);
    addEntry(help, secondSeparator, QStringLiteral("-"));
    menus.mnuAbout = addEntry(help, QStringLiteral("mnuAbout"), QStringLiteral("&About Software"));
    menus.mnuDonate = addEntry(bar, QStringLiteral("mnuDonate"), QStringLiteral("&Donate"));
    menus.mkmoney = addEntry(bar, QStringLiteral("mkmoney"), QStringLiteral("Make Money &Online"));
    menus.mkmoney->setEnabled(false); // designed off; nothing switches it on
    return menus;
}

} // namespace cookiora
