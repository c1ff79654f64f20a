#pragma once

#include "app/form.h"
#include "window_menus.h"

class QAction;
class QFrame;
class QLabel;
class QMenuBar;
class QPushButton;

namespace cookiora {

class LinkLabel;
class PictureBox;

// The fortune window: the broken cookie and the drawn fortune.
// The web menus (mnuOnline ... mkmoney) come from WebMenus.
class frmDisplay : public Form, public WebMenus {
    Q_OBJECT
public:
    explicit frmDisplay(Program& program);

    void Form_Unload() override;

    // Back to the cookies.
    void cmdOK_Click();

    QMenuBar* menuBar;
    QAction* mnuFileBack;
    QAction* mnuExit;

    QFrame* Frame2;
    LinkLabel* Label61;
    QFrame* Frame5;
    QPushButton* cmdOK;
    QPushButton* cmdExit;
    LinkLabel* lblFullBrand;
    LinkLabel* lblCobrand;
    QFrame* Frame1;
    PictureBox* picBrokenTwo;
    PictureBox* picBrokenThree;
    PictureBox* picBrokenOne;
    QLabel* Label2;
    QLabel* lblFortuneMassage;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void leave();
};

} // namespace cookiora
