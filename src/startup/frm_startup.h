#pragma once

#include "app/form.h"

namespace cookiora {

// The start-up object: loaded first, never shown. Its load handler is the
// program's start-up sequence.
class frmStartup : public FormWindow<QWidget> {
    Q_OBJECT
public:
    explicit frmStartup(Program& program);

    void Form_Load() override;
    void Form_Unload() override;

    // Draws which offer caption of the cookie window is in front.
    void CoBrand_Randomize();

    // The last caption draw, 1 to 7.
    qint16 intCoBrandRandomNumber = 0;
};

} // namespace cookiora
