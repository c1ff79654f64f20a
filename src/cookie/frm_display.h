#pragma once

#include "banded_window.h"

#include <vector>

class QLabel;

namespace cookiora {

class PictureBox;

// The fortune window: the broken cookie and the drawn fortune.
class frmDisplay : public BandedWindow {
    Q_OBJECT
public:
    explicit frmDisplay(Program& program);

    void Form_Unload() override;

    // Back to the cookies.
    void cmdOK_Click();

    // Shows the fortune of the given number, 0 to 155; any other number
    // leaves the fortune shown as it was.
    void showFortune(int number);
    // Shows the clicked cookie broken open; `cookie` is its place in
    // cookies().
    void revealBroken(int cookie);

private:
    void leave();

    std::vector<PictureBox*> broken_; // as in cookies()
    QLabel* lblFortuneMassage;
};

} // namespace cookiora
