/*
 * Applies the prompt rules to the refer-a-friend fields. A PromptField filters its field's focus
 * and key events: it clears the prompt on entry, puts it back when the field is left blank, and
 * discards a typed space where spaces are refused. fieldText and setFieldText read and write
 * QLineEdit and MultiLineTextBox alike, the latter converting between Qt's LF and CR LF.
 * referralField holds each field's texts, which SendReferral also reads to tell a prompt from real
 * input.
 */
#include "prompt_fields.h"

#include "app/program.h"
#include "mod_tell_a_friend.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <algorithm>
#include <climits>

namespace cookiora {

const ReferralFieldText& referralField(ReferralField field) {
    using Spaces = PromptField::Spaces;
    // Rows must follow the ReferralField order (Name, Email, FriendName, FriendEmail, Message),
    // since the lookup indexes by int(field).
    static const ReferralFieldText table[] = {
        {QStringLiteral("Your Name"), Spaces::Accepted, QStringLiteral("Your name"),
         QStringLiteral("Please Enter Your Name")},
        {QStringLiteral("Your Email Address"), Spaces::Refused,
         QStringLiteral("Your e-mail address"), QStringLiteral("Please Enter Your Email")},
        {QStringLiteral("Friend's Name"), Spaces::Accepted, QStringLiteral("Friend's name"),
         QStringLiteral("Please Enter Your Friend's Name")},
        {QStringLiteral("Friend's Email Address"), Spaces::Refused,
         QStringLiteral("Friend's e-mail address"),
         QStringLiteral("Please Enter Your Friend's Email")},
        {QStringLiteral("Your Message"), Spaces::Accepted,
         QStringLiteral("Your message to your friend"),
         QStringLiteral("Please Enter Your Message")},
    };
    return table[int(field)];
}

QString trimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // "  a b\t " gives "a b\t": the trailing space goes, but the tab stops the scan. An all-space
    // text ends with first == last and returns empty.
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
}

QString MultiLineTextBox::text() const {
    // toPlainText separates lines with LF alone, so "a\nb" is returned as "a\r\nb".
    return toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void MultiLineTextBox::setText(const QString& text) {
    // Only CR LF pairs are folded to LF; a lone CR stays.
    setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// A null source and one with no formats both count as empty.
static bool hasContent(const QMimeData* source) {
    return source && !source->formats().isEmpty();
}

bool MultiLineTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return hasContent(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void MultiLineTextBox::insertFromMimeData(const QMimeData* source) {
    if (hasContent(source))
        QPlainTextEdit::insertFromMimeData(source);
}

QString fieldText(const QWidget& field) {
    if (auto* line = qobject_cast<const QLineEdit*>(&field))
        return line->text();
    if (auto* box = qobject_cast<const MultiLineTextBox*>(&field))
        return box->text();
    return {};
}

void setFieldText(QWidget& field, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(&field))
        line->setText(text);
    else if (auto* box = qobject_cast<MultiLineTextBox*>(&field))
        box->setText(text);
}

PromptField::PromptField(Program& program, QWidget& field, QString prompt, Spaces spaces)
    : QObject(&field), program_(program), field_(field), prompt_(std::move(prompt)),
      spaces_(spaces) {
    field.installEventFilter(this);
    if (auto* line = qobject_cast<QLineEdit*>(&field)) {
        // Without a bound a pasted book takes gigabytes and every blink of
        // the cursor repaints it.
        qsizetype& longest = program.longestReferralValue;
        // A negative stored value is taken as not yet computed: the search runs once, and later
        // fields reuse the result.
        if (longest < 0)
            longest = modTellAFriend::longestValue(program.platform.launcher);
        // setMaxLength takes an int, so a larger bound is clamped to INT_MAX.
        line->setMaxLength(int(std::min<qsizetype>(longest, INT_MAX)));
        connect(line, &QLineEdit::inputRejected, this, &PromptField::tellTextCut);
    }
}

void PromptField::tellTextCut() {
    // Told once the edit is over, not from inside it; a burst of rejected
    // keys gives one notice.
    if (cutNoticePending_)
        return;
    cutNoticePending_ = true;
    // Queued, so the box opens from the event loop once the rejecting edit has returned. The flag
    // clears only after show returns, so rejections in the meantime are ignored.
    QMetaObject::invokeMethod(
        this,
        [this] {
            program_.platform.messages.show(
                QStringLiteral("The text is too long for this box. The rest has been left out."),
                MessageIcon::Critical, MessageButtons::Ok, field_.window());
            cutNoticePending_ = false;
        },
        Qt::QueuedConnection);
}

void PromptField::GotFocus() {
    // Compared after trimming, so real text equal to the prompt is cleared as well.
    if (trimSpaces(fieldText(field_)) == prompt_)
        setFieldText(field_, QString());
}

void PromptField::LostFocus() {
    // A field holding only spaces gets its prompt back, and those spaces are lost.
    if (trimSpaces(fieldText(field_)).isEmpty())
        setFieldText(field_, prompt_);
}

int PromptField::KeyPress(int keyAscii) {
    if (spaces_ == Spaces::Accepted || keyAscii != ' ')
        return keyAscii;
    program_.platform.messages.show(QStringLiteral("Email Address Cannot Contain Space"),
                                    MessageIcon::Critical, MessageButtons::Ok, field_.window());
    // The field takes the focus back after the message; this is OtherFocusReason, so the filter
    // passes it on to GotFocus.
    field_.setFocus(Qt::OtherFocusReason);
    return 0;
}

static bool windowActivation(const QFocusEvent* event) {
    // Tab, click and setFocus give other reasons, and those do reach GotFocus and LostFocus.
    return event->reason() == Qt::ActiveWindowFocusReason ||
           event->reason() == Qt::PopupFocusReason;
}

bool PromptField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &field_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (!windowActivation(static_cast<QFocusEvent*>(event)))
                GotFocus();
            break;
        case QEvent::FocusOut:
            if (!windowActivation(static_cast<QFocusEvent*>(event)))
                LostFocus();
            break;
        case QEvent::KeyPress: {
            // Only a typed space is tested: pasted text keeps its spaces.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->text() == QStringLiteral(" ") && KeyPress(' ') == 0)
                return true;
            break;
        }
        default:
            break;
        }
    }
    // Anything not consumed above goes to the base filter, which lets it through.
    return QObject::eventFilter(watched, event);
}

} // namespace cookiora
