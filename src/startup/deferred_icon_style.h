#pragma once

#include <QProxyStyle>

namespace cookiora {

// The desktop's own style, unchanged but for one thing: the icon of a menu
// bar's overflow button is read only when that button is drawn. Every menu
// bar asks for it as it is made, and reading it from its PNG loads each
// image-format plugin installed; the program's menus always fit, so the
// button never shows.
class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    DeferredIconStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace cookiora
