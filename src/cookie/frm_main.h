#pragma once

#include "app/form.h"
#include "window_menus.h"

#include <QtGlobal>

class QAction;
class QFrame;
class QLabel;
class QMenuBar;
class QWidget;

namespace cookiora {

class CookieButton;
class DotShape;
class LinkLabel;

// The two offer captions that share the cookie window's bottom band.
enum class Offer { FullBrand, CoBrand };

// The cookie window: three cookies, a click draws a fortune.
// The web menus (mnuOnline ... mkmoney) come from WebMenus.
class frmMain : public Form, public WebMenus {
    Q_OBJECT
public:
    explicit frmMain(Program& program);

    void Form_Load() override;
    void Form_Unload() override;

    // Waits the given seconds while window events go on being handled.
    void Delay(qint16 seconds);

    // Puts the offer's caption in front of the other one.
    void bringOfferToFront(Offer offer);

    QMenuBar* menuBar;
    QAction* mnuExit;

    QFrame* Frame2;
    LinkLabel* Label61;
    QFrame* Frame1;
    QLabel* Label1;
    CookieButton* picTwo;
    CookieButton* picOne;
    CookieButton* picThree;
    QLabel* lblCaption;
    QFrame* picMessage;
    QLabel* pi;
    DotShape* shp1;
    DotShape* shp2;
    DotShape* shp3;
    DotShape* shp4;
    QFrame* Frame5;
    LinkLabel* lblFullBrand;
    LinkLabel* lblCobrand;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Cookie { One, Two, Three };
    void cookieSequence(Cookie clicked);
    void mnuExit_Click();

    bool drawing_ = false;
};

} // namespace cookiora
