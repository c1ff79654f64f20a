/*
 * Builds the exit window that comes up when another window unloads: a logo, the program caption, a
 * support message drawn at random on each load, a check box that acts as a link, an Exit button, a
 * "Refer A Friend" frame of prompt-filled fields and a catalogue frame with its own link.
 * CaptionFrame draws the etched border that both frames share, with the border's top line passing
 * through the middle of the caption. Showing is deferred: setVisible(true) on the hidden window
 * only queues showNow, and showPending_ merges repeated requests into one and lets a later hide
 * cancel it. Unloading the window or pressing Exit quits the program, and showExitScreen does
 * nothing once the registry is quitting.
 */
#include "frm_exit_screen.h"

#include "app/controls.h"
#include "app/failure_kinds.h"
#include "app/look.h"
#include "app/program.h"
#include "app/program_title.h"
#include "app/twips.h"
#include "mod_tell_a_friend.h"
#include "platform/window_stacking.h"
#include "web/destinations.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <limits>

namespace cookiora {

namespace {

// Navy fills both caption frames, yellow is the catalogue link's text, and checkBlue is the check
// box caption's text on the window's white.
const QColor navy{0, 0, 128};
const QColor yellow{255, 255, 0};
const QColor checkBlue{0, 0, 192};

// The design's MS Sans Serif, or the nearest plain sans face that is there.
QFont sansSerif(qreal pointSize) {
    QFont font;
    // Qt tries the families in the order listed and uses the first one that is installed; the
    // style hint covers the case where none of them is.
    font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("MS Sans Serif"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

QLineEdit* makeTextBox(QWidget* parent, const QString& name, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    // Whatever is pasted is kept whole (Qt stops at 32,767 characters
    // unasked); a request too long to send is refused when it is sent.
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

// Narrows the check box's font until its caption fits beside the box.
void fitCheckBox(QCheckBox& box) {
    // The test asks whether the box's size hint, which shrinks with the font, fits inside the
    // width and height that place() gave it; both must fit before the narrowing stops.
    shrinkFontUntil(box, [&box] {
        const QSize needed = box.sizeHint();
        return needed.width() <= box.width() && needed.height() <= box.height();
    });
}

// The two paragraphs are joined by a run of 61 spaces, not a line break, so the word-wrapped label
// lays them out as one text.
QString catalogueText() {
    return QStringLiteral(
               "If you have enjoyed this software you will surely be interested in our other "
               "Arcanel Softwares. From a single software, we have now grown to become the "
               "world\u2019s largest resource of arcanel softwares. Be it astrology, psychic, "
               "tarot, numerology or occult, we have programs in all fields thus giving our "
               "users a wide choice depending on their interests.") +
           QString(61, u' ') +
           QStringLiteral("All the programs in the Arcanel Softwares suite are simple and easy to "
                          "use. They are not only fun to use but also very informative. Try them "
                          "out today and share your experience with your friends and family. ");
}

} // namespace

CaptionFrame::CaptionFrame(QWidget* parent, const QString& name, const QString& caption,
                           const QFont& captionFont, const QColor& background,
                           const QColor& captionColour)
    : QFrame(parent) {
    setObjectName(name);
    setAutoFillBackground(true);
    // The frame fills itself with the given background, and the caption label uses the same
    // colour, so the caption covers the border line drawn behind it.
    setPalette(sharedLook({{QPalette::Window, background}}));
    // The caption's own background breaks the border line behind it.
    caption_ = makeLabel(this, name + QStringLiteral("Caption"), caption, captionFont,
                         captionColour, background);
    // Three pixels of margin on each side leave a gap of background between the cut line and the
    // text; the label sits 5 pixels in from the left, at the top, sized to its hint.
    caption_->setContentsMargins(3, 0, 3, 0);
    caption_->move(5, 0);
    caption_->resize(caption_->sizeHint());
}

void CaptionFrame::paintEvent(QPaintEvent*) {
    // An etched line, from the middle of the caption down.
    QPainter painter(this);
    // The box starts at the caption's vertical centre, e.g. y 7 for a label 16 pixels high, and
    // stops 2 pixels short on the right and bottom so that the white copy, shifted by (1, 1),
    // still lies inside the frame.
    const QRect box = rect().adjusted(0, caption_->geometry().center().y(), -2, -2);
    // Grey first and white one pixel lower and to the right gives the etched look.
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(box);
    painter.setPen(colours::white);
    painter.drawRect(box.translated(1, 1));
}

frmExitScreen::frmExitScreen(Program& program) : FormWindow(program) {
    setObjectName(QStringLiteral("frmExitScreen"));
    setFixedDesign(11115, 4725);
    QWidget* window = client();
    paintBackground(window, colours::white);

    Picture1 = new PictureBox(QStringLiteral(":/assets/cookiora.svg"), window);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    place(Picture1, 360, 120, 540, 540);

    Label1 = makeLabel(window, QStringLiteral("Label1"), windowCaption(), sansSerif(18), Qt::black);
    place(Label1, 1080, 240, 4050, 435);

    // Starts empty; Form_Load puts one of the four support messages here.
    Label2 = makeLabel(window, QStringLiteral("Label2"), QString(), designFont(9.75, true),
                       Qt::black, colours::white);
    place(Label2, 120, 840, 6975, 1095);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setWordWrap(true);

    Check1 = new LinkCheckBox(QStringLiteral("Click Here To Visit Zorvane Now"), window);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setFont(designFont(14.25));
    // Its caption stands on the window's white.
    Check1->setPalette(designText(checkBlue));
    place(Check1, 30, 2040, 7185, 555);

    cmdClose = makeCommandButton(window, QStringLiteral("cmdClose"), QStringLiteral("E&xit"));
    place(cmdClose, 6000, 2760, 1245, 375);

    Frame2 = new CaptionFrame(window, QStringLiteral("Frame2"), QStringLiteral("Refer A Friend"),
                              designFont(9.75, true), navy, colours::white);
    place(Frame2, 120, 3240, 7065, 1455);
    // Each field starts out holding its prompt as real text; the PromptField made at the end of
    // the constructor manages it from then on.
    txtName =
        makeTextBox(Frame2, QStringLiteral("txtName"), referralField(ReferralField::Name).prompt);
    place(txtName, 85, 360, 3375, 285);
    txtEmail =
        makeTextBox(Frame2, QStringLiteral("txtEmail"), referralField(ReferralField::Email).prompt);
    place(txtEmail, 3600, 360, 3375, 285);
    txtFriendName = makeTextBox(Frame2, QStringLiteral("txtFriendName"),
                                referralField(ReferralField::FriendName).prompt);
    place(txtFriendName, 85, 720, 3375, 285);
    txtFriendEmail = makeTextBox(Frame2, QStringLiteral("txtFriendEmail"),
                                 referralField(ReferralField::FriendEmail).prompt);
    place(txtFriendEmail, 3600, 720, 3375, 285);
    cmdSubmit = makeCommandButton(Frame2, QStringLiteral("cmdSubmit"),
                                  QStringLiteral("Refer A Friend &Now"));
    cmdSubmit->setFont(designFont(8.25, true));
    place(cmdSubmit, 1920, 1080, 3375, 285);
    // Below the frame's lower edge, so never seen, yet reached with Tab.
    txtMessage = new MultiLineTextBox(Frame2);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    // The message prompt ends with a CR LF pair.
    txtMessage->setText(referralField(ReferralField::Message).prompt + QStringLiteral("\r\n"));
    // A top of 3600 lies below Frame2's height of 1455, which is why the box is never seen.
    place(txtMessage, 4800, 3600, 1815, 495);

    Frame6 = new CaptionFrame(window, QStringLiteral("Frame6"),
                              QStringLiteral("Download Arcanel Softwares"), designFont(9.75, true),
                              navy, colours::white);
    place(Frame6, 7320, 120, 3735, 4575);
    Label3 =
        makeLabel(Frame6, QStringLiteral("Label3"), catalogueText(), designFont(9), colours::white);
    place(Label3, 120, 360, 3495, 3855);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setWordWrap(true);
    lblGoToHome = makeLinkLabel(Frame6, QStringLiteral("lblGoToHome"),
                                QStringLiteral("Click Here To Visit Arcanel Softwares"),
                                designFont(9, true, true), yellow);
    place(lblGoToHome, 75, 4250, 3585, 210);

    QStringList messages;
    for (int k = 0; k < 4; ++k)
        messages << supportMessage(k);
    // Label2's font is fitted to all four messages at once, so whichever one Form_Load draws fits
    // at the same size.
    fitFont(*Label2, messages);
    for (QLabel* label : {Label1, Label3, static_cast<QLabel*>(lblGoToHome)})
        fitFont(*label, {label->text()});
    fitCheckBox(*Check1);

    // Tab goes Exit, check box, name, Refer button, email, friend's email, friend's name, message,
    // then the catalogue link; this is not the order in which the controls are laid out.
    setTabOrder(cmdClose, Check1);
    // The icon is decoration, not a stop; the catalogue link comes last.
    setTabOrder(Check1, txtName);
    setTabOrder(txtName, cmdSubmit);
    setTabOrder(cmdSubmit, txtEmail);
    setTabOrder(txtEmail, txtFriendEmail);
    setTabOrder(txtFriendEmail, txtFriendName);
    setTabOrder(txtFriendName, txtMessage);
    setTabOrder(txtMessage, lblGoToHome);
    // Exit holds the focus when the window first comes up.
    cmdClose->setFocus();

    connect(Check1, &QCheckBox::toggled, this, &frmExitScreen::Check1_Click);
    connect(lblGoToHome, &LinkLabel::clicked, this, &frmExitScreen::lblGoToHome_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmExitScreen::cmdClose_Click);
    connect(cmdSubmit, &QPushButton::clicked, this, &frmExitScreen::cmdSubmit_Click);

    // The fields carry no labels: each shows its prompt until filled in, and
    // tells assistive technology its own name.
    const std::pair<QWidget*, ReferralField> fields[] = {
        {txtName, ReferralField::Name},
        {txtEmail, ReferralField::Email},
        {txtFriendName, ReferralField::FriendName},
        {txtFriendEmail, ReferralField::FriendEmail},
        {txtMessage, ReferralField::Message},
    };
    // Each field gets one PromptField, built from that field's prompt and spaces as given by
    // referralField.
    for (const auto& [field, kind] : fields) {
        const ReferralFieldText& text = referralField(kind);
        new PromptField(program, *field, text.prompt, text.spaces);
        field->setAccessibleName(text.accessibleName);
    }
}

QString frmExitScreen::supportMessage(int k) {
    static const std::array<QString, 4> messages = {
        QStringLiteral("Arcanel Softwares, such as this can be created and maintained only with "
                       "your support. The best way to support Zorvane is to visit Zorvane "
                       "regularly and take part in the discussions and other activities on the "
                       "board."),
        QStringLiteral("Visit Zorvane regularly. Support Zorvane by taking part in the "
                       "discussions and other activities. These softwares cannot be supported "
                       "and maintained, without you regularly visiting Zorvane"),
        QStringLiteral("Zorvane is a FREE online discussion forum for all things arcanel. To help "
                       "Zorvane develop and maintain this software visit Zorvane regularly."),
        QStringLiteral("Zorvane needs your help. All you need to do is visit Zorvane regularly "
                       "and take part in the various discussions and activites to help us "
                       "maintain and develop more Arcanel Softwares."),
    };
    // Any index outside 0 to 3 is clamped first, e.g. -1 gives 0 and 7 gives 3, so at() never
    // throws here.
    return messages.at(static_cast<std::size_t>(std::clamp(k, 0, 3)));
}

// Examples: r = 0.6 gives 2.4 and so 2; r = 0.999 gives 3.996 and so 3; r = 1 gives 4 and so 3; a
// NaN fails the >= test and gives 0.
int frmExitScreen::supportMessageIndex(float r) {
    const float scaled = r * 4.0f;
    // A value outside [0, 1) from a faulty generator still names a message.
    if (!(scaled >= 0.0f))
        return 0;
    if (scaled >= 4.0f)
        return 3;
    return static_cast<int>(scaled);
}

void frmExitScreen::Form_Load() {
    untrapped("Form_Load", [&] {
        // The generator is reseeded on every load, just before it draws the message.
        program.platform.random.seedFromTimer();
        Label2->setText(supportMessage(supportMessageIndex(program.platform.random.next())));
        // Topmost once the caller shows it: a load caused by a hide never
        // reaches the screen.
        keepOnTop(*this);
    });
}

void frmExitScreen::Form_Unload() {
    untrapped("Form_Unload", [&] { program.QuitProgram(); });
}

// This runs on every toggle, in both directions; only the change to checked opens the home page,
// so the mark never stays on.
void frmExitScreen::Check1_Click() {
    untrapped("Check1_Click", [&] {
        if (Check1->isChecked()) {
            // Clearing the mark clicks again; that click finds it clear.
            Check1->setChecked(false);
            destinations::open(program, destinations::Page::Home);
        }
    });
}

void frmExitScreen::lblGoToHome_Click() {
    untrapped("lblGoToHome_Click",
              [&] { destinations::open(program, destinations::Page::SoftwareCatalogue); });
}

void frmExitScreen::cmdSubmit_Click() {
    // Pressed by its access key the button takes the focus, as a click on it
    // does: the field the user left gets its prompt back before it is read.
    if (!cmdSubmit->hasFocus())
        cmdSubmit->setFocus(Qt::ShortcutFocusReason);
    // referral_ is the same member on every press, so it keeps its state from one submission to
    // the next; the texts go in the order name, email, message, friend's name, friend's email.
    untrapped("cmdSubmit_Click", [&] {
        modTellAFriend::Submit(program, referral_,
                               {txtName->text(), txtEmail->text(), txtMessage->text(),
                                txtFriendName->text(), txtFriendEmail->text()},
                               this);
    });
}

void frmExitScreen::cmdClose_Click() {
    untrapped("cmdClose_Click", [&] { program.QuitProgram(); });
}

void frmExitScreen::setVisible(bool visible) {
    // A show request for the hidden window is queued rather than carried out now; a second request
    // before the queued call runs adds nothing, since showPending_ is already set.
    if (visible && !isVisible()) {
        if (!showPending_) {
            showPending_ = true;
            QMetaObject::invokeMethod(
                this, [this] { showNow(); }, Qt::QueuedConnection);
        }
        return;
    }
    // A hide, or a show of a window that is already visible, cancels any queued show, so the
    // queued showNow then finds nothing to do.
    showPending_ = false;
    FormWindow::setVisible(visible);
}

void frmExitScreen::showNow() {
    // The flag is cleared when a hide came in after the request, and then the window stays hidden.
    if (!showPending_)
        return;
    showPending_ = false;
    FormWindow::setVisible(true);
    // The base setVisible comes first so that the window exists on screen before it is raised and
    // activated.
    raiseOnTop(*this);
    // It comes up because the user closed the window they were in: it
    // takes the activation, and the keyboard is where the design says.
    activateWindow();
}

void showExitScreen(Program& program) {
    FormRegistry& forms = program.forms();
    // Once quitting has begun, the exit window is neither loaded nor shown again.
    if (forms.isQuitting())
        return;
    // get returns the window, loading it if it is not already loaded, which runs Form_Load; show
    // then only queues the showing through setVisible above.
    forms.get<frmExitScreen>().show();
}

} // namespace cookiora
