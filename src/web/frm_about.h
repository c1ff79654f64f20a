#pragma once

#include "app/form.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace cookiora {

class LinkLabel;
class PictureBox;

// The about box: the program's name, what it does, and two links.
class frmAbout : public FormWindow<QDialog> {
    Q_OBJECT
public:
    explicit frmAbout(Program& program);

    // Loads a fresh box and shows it modally, owned by the window whose menu
    // asked for it; returns once it is closed.
    static void showModal(Program& program, QWidget* owner);

    // However the box is closed (OK, Enter, Esc), the registry unloads it.
    void done(int result) override;

private:
    PictureBox* picIcon;
    QLabel* Label2;
    QLabel* Label1;
    LinkLabel* lblHomePage;
    QLabel* Label3;
    LinkLabel* lblCobrand;
    QWidget* Line2;
    QPushButton* cmdOK;
};

} // namespace cookiora
