#pragma once

// The refer-a-friend fields carry no labels: each shows its prompt until the
// user fills it in. Entering a field that shows its prompt clears it, leaving
// it empty puts the prompt back, and the e-mail fields refuse a typed space.

#include <QObject>
#include <QPlainTextEdit>
#include <QString>

class QWidget;

namespace cookiora {

class Program;

// Removes leading and trailing spaces (code 32) only: tabs and line breaks
// stay.
QString trimSpaces(const QString& text);

// A multi-line text box whose text separates lines with CR LF, as the
// program's texts do; Tab moves the focus on instead of typing a tab.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent);

    QString text() const;
    void setText(const QString& text);

protected:
    // Qt 6.4 reads the first format of what is pasted or dropped without
    // asking whether there is one: a source with no formats (an empty
    // clipboard under X11) crashes it. Such a source inserts nothing.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

// A field's text as the program reads and writes it, line breaks as CR LF,
// for single-line and multi-line fields alike.
QString fieldText(const QWidget& field);
void setFieldText(QWidget& field, const QString& text);

// Watches one field for the prompt rules. Focus that moves because the
// whole window lost or regained activation (a message box, another
// program) is not the user entering or leaving the field. A single-line
// field holds no more than a referral can carry, and tells the user when
// a paste (or a key) would go beyond that; what it held stays.
class PromptField : public QObject {
    Q_OBJECT
public:
    enum class Spaces { Accepted, Refused };
    PromptField(Program& program, QWidget& field, QString prompt, Spaces spaces);

    void GotFocus();
    void LostFocus();
    // Returns the key to let through, 0 to discard it.
    int KeyPress(int keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tellTextCut();

    Program& program_;
    QWidget& field_;
    QString prompt_;
    Spaces spaces_;
    bool cutNoticePending_ = false;
};

// The refer-a-friend fields.
enum class ReferralField { Name, Email, FriendName, FriendEmail, Message };

// What each field says, in one table: the prompt it shows until filled in,
// whether it refuses a typed space, the name assistive technology reads, and
// the refusal when it is sent empty or at its prompt.
struct ReferralFieldText {
    QString prompt;
    PromptField::Spaces spaces;
    QString accessibleName;
    QString refusal;
};
const ReferralFieldText& referralField(ReferralField field);

} // namespace cookiora
