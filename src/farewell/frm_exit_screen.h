#pragma once

#include "app/form.h"
#include "mod_tell_a_friend.h"
#include "prompt_fields.h"

#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cookiora {

class LinkLabel;
class PictureBox;

// A frame with a caption set into its top border, as the exit screen's
// coloured bands are drawn.
class CaptionFrame : public QFrame {
    Q_OBJECT
public:
    CaptionFrame(QWidget* parent, const QString& name, const QString& caption,
                 const QFont& captionFont, const QColor& background, const QColor& captionColour);

    QLabel* caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* caption_;
};

// The farewell window: asks for the user's support, points to the maker's
// other programs, carries the refer-a-friend form, and ends the program when
// it is closed in any way.
class frmExitScreen : public FormWindow<QWidget> {
    Q_OBJECT
public:
    explicit frmExitScreen(Program& program);

    void Form_Load() override;
    void Form_Unload() override;

    void Check1_Click();
    void lblGoToHome_Click();
    void cmdClose_Click();
    void cmdSubmit_Click();

    // Support message k (0 to 3) for Label2.
    static QString supportMessage(int k);
    // The message index a random value r in [0, 1) picks: the integer part
    // of r x 4 in single precision.
    static int supportMessageIndex(float r);

    // Showing is carried out once control is back in the event loop, and a
    // hide before then cancels it: a handler that shows the screen and hides
    // it again (going back from the fortune window) never puts it on screen.
    void setVisible(bool visible) override;
    // True while a show waits for the event loop.
    bool isShowPending() const { return showPending_; }

    // The refer-a-friend values of this run.
    const modTellAFriend::Values& referral() const { return referral_; }

private:
    void showNow();

    PictureBox* Picture1;
    QLabel* Label1;
    QLabel* Label2;
    QCheckBox* Check1;
    QPushButton* cmdClose;
    CaptionFrame* Frame2;
    QLineEdit* txtName;
    QLineEdit* txtEmail;
    QLineEdit* txtFriendName;
    QLineEdit* txtFriendEmail;
    QPushButton* cmdSubmit;
    MultiLineTextBox* txtMessage;
    CaptionFrame* Frame6;
    QLabel* Label3;
    LinkLabel* lblGoToHome;

    bool showPending_ = false;
    modTellAFriend::Values referral_;
};

// What the cookie and fortune windows do when they unload: bring up the exit
// screen, loading it first if need be. While the program is ending nothing
// is brought up.
void showExitScreen(Program& program);

} // namespace cookiora
