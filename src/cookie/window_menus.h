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

} // namespace cookiora
