#pragma once

#include "banded_window.h"

#include <QtGlobal>
#include <vector>

class QFrame;
class QLabel;

namespace cookiora {

class CookieButton;

// The cookie window: three cookies, a click draws a fortune.
class frmMain : public BandedWindow {
    Q_OBJECT
public:
    explicit frmMain(Program& program);

    void Form_Load() override;
    void Form_Unload() override;

    // Waits the given seconds while window events go on being handled.
    void Delay(qint16 seconds);

    // The cookies again, without the "Please Wait" dots of the last draw;
    // the keyboard focus goes back to the cookie that was drawn.
    void showCookies();

    // The number of the last drawn fortune, 0 to 155.
    qint16 intFortuneNumber() const { return intFortuneNumber_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // `clicked` is the cookie's place in cookies().
    void cookieSequence(int clicked);
    void mnuExit_Click();

    std::vector<CookieButton*> cookies_; // as in cookies()
    QFrame* picMessage;
    QLabel* pi;
    QWidget* shp1;
    QWidget* shp2;
    QWidget* shp3;
    QWidget* shp4;

    bool drawing_ = false;
    CookieButton* drawn_ = nullptr;
    qint16 intFortuneNumber_ = 0;
};

} // namespace cookiora
