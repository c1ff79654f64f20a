// The prompt rules of the refer-a-friend fields, the checks of a submission
// and the request it sends.

#include "cookie/frm_main.h"
#include "fake_platform.h"
#include "farewell/frm_exit_screen.h"
#include "farewell/mod_tell_a_friend.h"
#include "farewell/prompt_fields.h"
#include "platform/desktop_launcher.h"
#include "program_fixture.h"
#include "server_query.h"
#include "startup/frm_startup.h"
#include "web/destinations.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <limits>
#include <utility>

using namespace cookiora;
using namespace cookiora::testing;
using modTellAFriend::Fields;

namespace {

// The line break the message prompt is written with; trimSpaces leaves it in place, so a message
// still at its prompt plus CR LF is not the bare prompt.
const QString crlf = QStringLiteral("\r\n");

// A submission that passes every check: two different addresses that each hold "@" and ".", and a
// name, message and friend's name that are none of the prompts. The braces fill name, email,
// message, friendName and friendEmail in that order.
Fields valid() {
    return {QStringLiteral("Ann"), QStringLiteral("ann@home.example"), QStringLiteral("Hi"),
            QStringLiteral("Bob"), QStringLiteral("bob@home.example")};
}

} // namespace

// QTest pairs each slot ending in _data with the slot of the same name, and runs that slot once
// per row.
class TestReferAFriend : public QObject {
    Q_OBJECT
private slots:
    void trimsSpacesOnly();
    void promptRules_data();
    void promptRules();
    void multiLineFieldKeepsCrLf();
    void typedSpaceRefusedInEmailFields();
    void submissionChecks_data();
    void submissionChecks();
    void requestCarriesWhatWasTyped_data();
    void requestCarriesWhatWasTyped();
    void sendsAgainAndKeepsLastUrlOnRefusal();
    void formOnTheExitScreen();
    void accessKeyLeavesFieldAsClickDoes_data();
    void accessKeyLeavesFieldAsClickDoes();
    void pasteIsKeptWhole_data();
    void pasteIsKeptWhole();
    void requestTooLongIsRefused_data();
    void requestTooLongIsRefused();
    void desktopOpenerLimit_data();
    void desktopOpenerLimit();
    void failedOpenLogsNothing();
    void windowActivationIsNoEntryOrExit_data();
    void windowActivationIsNoEntryOrExit();
    void fieldsHoldWhatARequestCanCarry_data();
    void fieldsHoldWhatARequestCanCarry();
    void pasteBeyondWhatCanBeSentIsCut_data();
    void pasteBeyondWhatCanBeSentIsCut();
};

// Only the space character is trimmed. A leading tab and a trailing CR LF survive, and a text of
// spaces alone comes out empty.
void TestReferAFriend::trimsSpacesOnly() {
    QCOMPARE(trimSpaces(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    QCOMPARE(trimSpaces(QStringLiteral("\tYour Name ")), QStringLiteral("\tYour Name"));
    QCOMPARE(trimSpaces(QStringLiteral("Your Message") + crlf),
             QStringLiteral("Your Message") + crlf);
    QCOMPARE(trimSpaces(QStringLiteral("   ")), QString());
}

// Each row gives the field's text before, the focus event ("got" or "lost"), and the text the rule
// must leave after it.
void TestReferAFriend::promptRules_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("after");
    const QString prompt = QStringLiteral("Your Email Address");
    // A match with the prompt is judged after trimming spaces, so the padded row below is also
    // cleared.
    QTest::newRow("entering the prompt clears it") << prompt << "got"
                                                   << "";
    QTest::newRow("prompt with spaces around") << "  Your Email Address "
                                               << "got"
                                               << "";
    // The comparison is case-sensitive, so a lower-case copy of the prompt counts as typed text.
    QTest::newRow("prompt in other case stays") << "your email address"
                                                << "got"
                                                << "your email address";
    QTest::newRow("entering typed text keeps it") << "ann@x.example"
                                                  << "got"
                                                  << "ann@x.example";
    QTest::newRow("leaving empty gives the prompt") << ""
                                                    << "lost" << prompt;
    // Spaces alone count as empty on leaving, and the prompt comes back without them.
    QTest::newRow("leaving spaces only gives the bare prompt") << "   "
                                                               << "lost" << prompt;
    // Leaving with real text leaves the text untrimmed; trimming happens only when a submission
    // reads the fields.
    QTest::newRow("leaving text keeps its spaces") << " a@b.c  "
                                                   << "lost"
                                                   << " a@b.c  ";
    QTest::newRow("leaving the prompt keeps it") << prompt << "lost" << prompt;
}

// The focus handlers are called directly, without real focus changes, so only the rules themselves
// are exercised here.
void TestReferAFriend::promptRules() {
    QFETCH(QString, before);
    QFETCH(QString, event);
    QFETCH(QString, after);
    FakeSystem system;
    QLineEdit field(before);
    PromptField rules(system.program, field, QStringLiteral("Your Email Address"),
                      PromptField::Spaces::Refused);
    if (event == QStringLiteral("got"))
        rules.GotFocus();
    else
        rules.LostFocus();
    QCOMPARE(field.text(), after);
}

void TestReferAFriend::multiLineFieldKeepsCrLf() {
    // The message field starts with its prompt and a line break, which is not
    // the bare prompt: the first entry leaves it alone.
    FakeSystem system;
    MultiLineTextBox field(nullptr);
    setFieldText(field, QStringLiteral("Your Message") + crlf);
    PromptField rules(system.program, field, QStringLiteral("Your Message"),
                      PromptField::Spaces::Accepted);
    // The field holds the prompt followed by CR LF, which differs from the bare prompt, so
    // entering the field keeps it.
    rules.GotFocus();
    QCOMPARE(fieldText(field), QStringLiteral("Your Message") + crlf);
    setFieldText(field, QString());
    // Left empty, the field gets the bare prompt without CR LF. The next entry therefore sees an
    // exact match and clears it.
    rules.LostFocus();
    QCOMPARE(fieldText(field), QStringLiteral("Your Message"));
    rules.GotFocus();
    QCOMPARE(fieldText(field), QString());
}

// Two rule sets on one window: spaces are refused in the address field and accepted in the name
// field, so the same keys give different results.
void TestReferAFriend::typedSpaceRefusedInEmailFields() {
    FakeSystem system;
    QWidget window;
    auto* email = new QLineEdit(&window);
    auto* name = new QLineEdit(&window);
    new PromptField(system.program, *email, QStringLiteral("Your Email Address"),
                    PromptField::Spaces::Refused);
    new PromptField(system.program, *name, QStringLiteral("Your Name"),
                    PromptField::Spaces::Accepted);
    // Of the three typed keys, only the space is dropped. It brings a single Critical box with an
    // OK button.
    QTest::keyClicks(email, QStringLiteral("a b"));
    QCOMPARE(email->text(), QStringLiteral("ab"));
    QCOMPARE(system.messages.shown.size(), 1);
    QCOMPARE(system.messages.shown[0].text, QStringLiteral("Email Address Cannot Contain Space"));
    QCOMPARE(system.messages.shown[0].icon, MessageIcon::Critical);
    QCOMPARE(system.messages.shown[0].buttons, MessageButtons::Ok);
    // Pasted text is not typed: it keeps its spaces.
    email->insert(QStringLiteral(" c d"));
    QCOMPARE(email->text(), QStringLiteral("ab c d"));
    // The name field accepts the space, and the count of boxes is still 1, so it showed nothing.
    QTest::keyClicks(name, QStringLiteral("Ann Lee"));
    QCOMPARE(name->text(), QStringLiteral("Ann Lee"));
    QCOMPARE(system.messages.shown.size(), 1);
}

// The rows also fix the order of the checks: distinct addresses, proper addresses, your name, your
// message, your friend's name. Only the first failing check is reported.
void TestReferAFriend::submissionChecks_data() {
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("refusal"); // empty: the request goes out
    // Every field at the text it starts with. Only the message prompt carries CR LF.
    const Fields prompts{QStringLiteral("Your Name"), QStringLiteral("Your Email Address"),
                         QStringLiteral("Your Message") + crlf, QStringLiteral("Friend's Name"),
                         QStringLiteral("Friend's Email Address")};
    // Takes a copy of the fields, replaces one member through a pointer to member, and returns the
    // copy. Nesting two calls changes two members.
    auto with = [](Fields f, QString Fields::*field, const QString& value) {
        f.*field = value;
        return f;
    };
    const QString proper = QStringLiteral("Please Enter Proper Email Address");
    // The two address prompts differ, so the distinct check passes. The first refusal is then the
    // improper address.
    QTest::newRow("every field at its initial text") << prompts << proper;
    QTest::newRow("same address twice") << with(valid(), &Fields::friendEmail, valid().email)
                                        << "Please Enter Distinct Email Addresses";
    // Addresses are compared after trimming spaces, so padding does not make them distinct.
    QTest::newRow("same address, spaces around")
        << with(valid(), &Fields::friendEmail,
                QStringLiteral("  ") + valid().email + QStringLiteral(" "))
        << "Please Enter Distinct Email Addresses";
    // The comparison is case-sensitive: "ANN@..." and "ann@..." count as two addresses, and the
    // request goes out.
    QTest::newRow("differing only in case")
        << with(valid(), &Fields::friendEmail, QStringLiteral("ANN@home.example")) << "";
    QTest::newRow("@ without .") << with(valid(), &Fields::email, QStringLiteral("ann@home"))
                                 << proper;
    QTest::newRow(". without @") << with(valid(), &Fields::friendEmail, QStringLiteral("bob.home"))
                                 << proper;
    // An address only needs an "@" and a "." somewhere in it, in either order, so "@." and ".@"
    // both pass.
    QTest::newRow("just @. and .@") << with(with(valid(), &Fields::email, QStringLiteral("@.")),
                                            &Fields::friendEmail, QStringLiteral(".@"))
                                    << "";
    QTest::newRow("name at its prompt")
        << with(valid(), &Fields::name, QStringLiteral("Your Name")) << "Please Enter Your Name";
    QTest::newRow("name empty") << with(valid(), &Fields::name, QStringLiteral("  "))
                                << "Please Enter Your Name";
    // After trimming, " Your Message " is the bare prompt and is refused. The untouched prompt
    // with CR LF on the next row is sent as a message.
    QTest::newRow("message at its bare prompt")
        << with(valid(), &Fields::message, QStringLiteral(" Your Message "))
        << "Please Enter Your Message";
    QTest::newRow("message untouched goes out")
        << with(valid(), &Fields::message, prompts.message) << "";
    QTest::newRow("friend's name at its prompt")
        << with(valid(), &Fields::friendName, QStringLiteral("Friend's Name"))
        << "Please Enter Your Friend's Name";
    // Prompt matching is case-sensitive here too, so "your name" is accepted as a name.
    QTest::newRow("name prompt in other case is a name")
        << with(valid(), &Fields::name, QStringLiteral("your name")) << "";
    QTest::newRow("friend's @ without .")
        << with(valid(), &Fields::friendEmail, QStringLiteral("bob@home")) << proper;
    QTest::newRow("message and friend's name with spaces around")
        << with(with(valid(), &Fields::message, QStringLiteral("  Hi there ")), &Fields::friendName,
                QStringLiteral(" Bob Lee  "))
        << "";
    // Two faults at once: the first check in order speaks, and only it.
    QTest::newRow("same address, no . either")
        << with(with(valid(), &Fields::email, QStringLiteral("ann@home")), &Fields::friendEmail,
                QStringLiteral("ann@home"))
        << "Please Enter Distinct Email Addresses";
    QTest::newRow("improper address and no name")
        << with(with(valid(), &Fields::friendEmail, QStringLiteral("bob")), &Fields::name,
                QString())
        << proper;
    QTest::newRow("no name and no message")
        << with(with(valid(), &Fields::name, QString()), &Fields::message, QString())
        << "Please Enter Your Name";
    QTest::newRow("no message and no friend's name")
        << with(with(valid(), &Fields::message, QString()), &Fields::friendName, QString())
        << "Please Enter Your Message";
}

// Submit writes the trimmed fields into referral before it runs any check. They are compared on
// both outcomes, refused or sent.
void TestReferAFriend::submissionChecks() {
    QFETCH(Fields, fields);
    QFETCH(QString, refusal);
    FakeSystem system;
    modTellAFriend::Values referral;
    modTellAFriend::Submit(system.program, referral, fields);
    // The trimmed texts are stored before any check.
    QCOMPARE(referral.strEmail, trimSpaces(fields.email));
    QCOMPARE(referral.strName, trimSpaces(fields.name));
    QCOMPARE(referral.strMessage, trimSpaces(fields.message));
    QCOMPARE(referral.strFriendName, trimSpaces(fields.friendName));
    if (refusal.isEmpty()) {
        QVERIFY(system.messages.shown.isEmpty());
        // When the request goes out, the launcher opens exactly the address Submit stored, and
        // does so once.
        QCOMPARE(system.launcher.opened, QStringList{referral.strReferralURL});
    } else {
        QCOMPARE(system.messages.shown.size(), 1);
        QCOMPARE(system.messages.shown[0].text, refusal);
        QCOMPARE(system.messages.shown[0].icon, MessageIcon::Critical);
        // A refusal shows exactly one Critical box and opens nothing.
        QVERIFY(system.launcher.opened.isEmpty());
    }
}

// Each row holds text that needs escaping in a query, or that looks as if it had been escaped
// already. The server side must still read back the text as typed.
void TestReferAFriend::requestCarriesWhatWasTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("plain") << "Ann";
    QTest::newRow("inner space and apostrophe") << "Ann O'Hara";
    QTest::newRow("query characters") << "a&b=c#d+e%f/g?h";
    QTest::newRow("line breaks") << "line one\r\nline two";
    QTest::newRow("letters beyond ASCII") << "Zoë Ødegård 李";
    QTest::newRow("already encoded looking") << "%41%20";
    // The noncharacter U+FFFF followed by a letter; it must reach the server unchanged.
    QTest::newRow("noncharacter U+FFFF") << QString(QChar(0xFFFF)) + QLatin1Char('a');
}

void TestReferAFriend::requestCarriesWhatWasTyped() {
    QFETCH(QString, typed);
    FakeSystem system;
    modTellAFriend::Values referral;
    Fields fields = valid();
    // The same text goes into the name (taf1) and the message (taf3). The address must begin with
    // the script page and "?taf1=", which puts the name first.
    fields.name = typed;
    fields.message = typed;
    modTellAFriend::Submit(system.program, referral, fields);
    QCOMPARE(system.launcher.opened.size(), 1);
    const QString url = system.launcher.opened[0];
    QVERIFY(url.startsWith(destinations::url(destinations::Page::ReferAFriendScript) +
                           QStringLiteral("?taf1=")));
    // serverQuery reads the address back into key=value pairs. It must give the six pairs in
    // order, the last carrying the product page's address.
    QCOMPARE(
        serverQuery(url),
        (QStringList{QStringLiteral("taf1=") + typed, QStringLiteral("taf2=ann@home.example"),
                     QStringLiteral("taf3=") + typed, QStringLiteral("taf4=Bob"),
                     QStringLiteral("taf5=bob@home.example"),
                     QStringLiteral("taf6=") + destinations::url(destinations::Page::Product)}));
    // The address is already plain ASCII, and the desktop launcher's parsing
    // hands it on unchanged.
    QCOMPARE(QUrl(url, QUrl::TolerantMode).toEncoded(), url.toLatin1());
}

// Sending the same fields twice opens the same address twice; nothing suppresses a repeat.
void TestReferAFriend::sendsAgainAndKeepsLastUrlOnRefusal() {
    FakeSystem system;
    modTellAFriend::Values referral;
    modTellAFriend::Submit(system.program, referral, valid());
    modTellAFriend::Submit(system.program, referral, valid());
    QCOMPARE(system.launcher.opened.size(), 2);
    QCOMPARE(system.launcher.opened[0], system.launcher.opened[1]);
    const QString sent = referral.strReferralURL;
    Fields refused = valid();
    refused.friendName = QStringLiteral("Friend's Name");
    // The friend's name is at its prompt, so this submission is refused. The trimmed fields are
    // still overwritten, while strReferralURL keeps the address last sent.
    modTellAFriend::Submit(system.program, referral, refused);
    QCOMPARE(referral.strReferralURL, sent);
    QCOMPARE(referral.strFriendName, QStringLiteral("Friend's Name"));
}

void TestReferAFriend::formOnTheExitScreen() {
    // The real fields and button, driven from the keyboard.
    FakeSystem system;
    // The exit screen is reached the way the program reaches it: the startup form is made, then
    // the cookie window is closed and pending events run.
    system.program.forms().get<frmStartup>();
    system.program.forms().get<frmMain>().close();
    QCoreApplication::processEvents();
    auto& screen = system.program.forms().get<frmExitScreen>();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };

    // The first Tab lands on Check1, and the second enters txtName, whose prompt is cleared on
    // entry.
    tab(); // Check1
    tab();
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(screen, "txtName"));
    QCOMPARE(child<QLineEdit>(screen, "txtName")->text(), QString());
    // Leaving txtName empty puts its prompt back.
    tab();
    QCOMPARE(child<QLineEdit>(screen, "txtName")->text(), QStringLiteral("Your Name"));
    tab(); // txtEmail
    // The refused space shows its box. After the box, focus is still in txtEmail.
    QTest::keyClicks(child<QLineEdit>(screen, "txtEmail"), QStringLiteral("a b"));
    QCOMPARE(child<QLineEdit>(screen, "txtEmail")->text(), QStringLiteral("ab"));
    QCOMPARE(system.messages.shown.size(), 1);
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(screen, "txtEmail"));
    // The field is cleared, and moving focus to cmdClose makes it leave empty, which restores its
    // prompt. Every field then shows its initial text, and the address check refuses first.
    child<QLineEdit>(screen, "txtEmail")->clear();

    // Alt+N sends; every field back at its prompt is refused.
    child<QPushButton>(screen, "cmdClose")->setFocus();
    // Alt+N presses the submit button through its mnemonic, even though focus is on another
    // button.
    QTest::keyClick(&screen, Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(system.messages.shown.size(), 2); // a mnemonic clicks after a short flash
    QCOMPARE(system.messages.shown[1].text, QStringLiteral("Please Enter Proper Email Address"));
    // Both boxes belong to the exit screen, so they are stacked above it.
    QCOMPARE(system.messages.shown[0].owner, &screen);
    QCOMPARE(system.messages.shown[1].owner, &screen);

    // The message is left at its prompt plus CR LF, which passes the checks. It is sent as it
    // stands in the third pair (at(2)).
    child<QLineEdit>(screen, "txtName")->setText(QStringLiteral("Ann"));
    child<QLineEdit>(screen, "txtEmail")->setText(QStringLiteral("ann@home.example"));
    child<QLineEdit>(screen, "txtFriendName")->setText(QStringLiteral("Bob"));
    child<QLineEdit>(screen, "txtFriendEmail")->setText(QStringLiteral("bob@home.example"));
    QTest::mouseClick(child<QPushButton>(screen, "cmdSubmit"), Qt::LeftButton);
    QCOMPARE(system.messages.shown.size(), 2);
    QCOMPARE(system.launcher.opened.size(), 1);
    QCOMPARE(serverQuery(system.launcher.opened[0]).at(2),
             QStringLiteral("taf3=Your Message") + crlf);
    // The screen stays open and unchanged.
    QVERIFY(screen.isVisible());
    QCOMPARE(child<QLineEdit>(screen, "txtName")->text(), QStringLiteral("Ann"));
    // A successful submission neither closes the screen nor ends the process.
    QCOMPARE(system.process.ends, 0);
}

void TestReferAFriend::accessKeyLeavesFieldAsClickDoes_data() {
    QTest::addColumn<bool>("accessKey");
    QTest::newRow("mouse on the button") << false;
    QTest::newRow("Alt+N") << true;
}

void TestReferAFriend::accessKeyLeavesFieldAsClickDoes() {
    // The name field entered (it clears) and left empty: whichever way the
    // button is pressed, the field shows its prompt again before the form
    // refuses it.
    QFETCH(bool, accessKey);
    FakeSystem system;
    frmExitScreen& screen = goToActiveExitScreen(system);
    child<QLineEdit>(screen, "txtEmail")->setText(QStringLiteral("ann@home.example"));
    child<QLineEdit>(screen, "txtFriendName")->setText(QStringLiteral("Bob"));
    child<QLineEdit>(screen, "txtFriendEmail")->setText(QStringLiteral("bob@home.example"));
    auto* name = child<QLineEdit>(screen, "txtName");
    // Clicking into the empty-looking field enters it, and its prompt is cleared.
    QTest::mouseClick(name, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), name);
    QCOMPARE(name->text(), QString());
    // Each change of the field, with the number of boxes shown by then.
    QList<std::pair<QString, qsizetype>> changes;
    // Records every text change together with the number of boxes shown at that moment, so the
    // order of the restored prompt and the refusal can be checked.
    connect(name, &QLineEdit::textChanged, this, [&](const QString& text) {
        changes.append({text, system.messages.shown.size()});
    });
    if (accessKey)
        QTest::keyClick(&screen, Qt::Key_N, Qt::AltModifier);
    else
        QTest::mouseClick(child<QPushButton>(screen, "cmdSubmit"), Qt::LeftButton);
    QTRY_COMPARE(system.messages.shown.size(), 1);
    QCOMPARE(system.messages.shown[0].text, QStringLiteral("Please Enter Your Name"));
    QVERIFY(!changes.isEmpty());
    // The first change is the prompt coming back while no box has been shown yet. Leaving the
    // field happens before the checks run.
    QCOMPARE(changes.first(), std::make_pair(QStringLiteral("Your Name"), qsizetype(0)));
    QVERIFY(system.launcher.opened.isEmpty());
}

namespace {

// The exit screen on view, active, as after the cookie window was closed.

void fillValid(frmExitScreen& screen) {
    // Fills the four single-line fields so they pass every check. The message field keeps whatever
    // it holds.
    child<QLineEdit>(screen, "txtName")->setText(QStringLiteral("Ann"));
    child<QLineEdit>(screen, "txtEmail")->setText(QStringLiteral("ann@home.example"));
    child<QLineEdit>(screen, "txtFriendName")->setText(QStringLiteral("Bob"));
    child<QLineEdit>(screen, "txtFriendEmail")->setText(QStringLiteral("bob@home.example"));
}

} // namespace

void TestReferAFriend::pasteIsKeptWhole_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("length");
    // QLineEdit limits its text to 32767 characters by default. The two longer lengths only pass
    // if these fields accept more than that.
    for (const char* field : {"txtName", "txtEmail", "txtFriendName", "txtFriendEmail"})
        for (int length : {32767, 32768, 100000})
            QTest::addRow("%s, %d characters", field, length) << field << length;
}

void TestReferAFriend::pasteIsKeptWhole() {
    QFETCH(QString, field);
    QFETCH(int, length);
    FakeSystem system;
    frmExitScreen& screen = goToActiveExitScreen(system);
    fillValid(screen);
    // An address needs its "@" and "." to pass: they come last.
    QString pasted(length - 2, u'x');
    pasted += field.contains(u"Email") ? QStringLiteral("@.") : QStringLiteral("yz");
    QGuiApplication::clipboard()->setText(pasted);
    auto* box = screen.findChild<QLineEdit*>(field);
    box->clear();
    // Focus arrives by Tab so the field's entry rule runs first; the field was cleared, so it
    // stays empty.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text().size(), qsizetype(length));
    QCOMPARE(box->text(), pasted);
    // And what is sent is all of it.
    QTest::mouseClick(child<QPushButton>(screen, "cmdSubmit"), Qt::LeftButton);
    QVERIFY(system.messages.shown.isEmpty());
    QCOMPARE(system.launcher.opened.size(), 1);
    const auto& sent = screen.referral();
    // The check only requires that one of the four stored fields equals the whole paste; it does
    // not say which one.
    QVERIFY(QStringList({sent.strName, sent.strEmail, sent.strFriendName, sent.strFriendEmail})
                .contains(pasted));
}

// over is how many characters the second request runs past the opener's limit.
void TestReferAFriend::requestTooLongIsRefused_data() {
    // How far the request runs past what the opener takes whole.
    QTest::addColumn<int>("over");
    QTest::newRow("just fits") << 0;
    QTest::newRow("one character too long") << 1;
    QTest::newRow("far too long") << 100000;
}

void TestReferAFriend::requestTooLongIsRefused() {
    QFETCH(int, over);
    FakeSystem system;
    frmExitScreen& screen = goToActiveExitScreen(system);
    fillValid(screen);
    child<MultiLineTextBox>(screen, "txtMessage")->setText(QStringLiteral("Hello"));
    QTest::mouseClick(child<QPushButton>(screen, "cmdSubmit"), Qt::LeftButton);
    QCOMPARE(system.launcher.opened.size(), 1);
    // This address, built with the five-letter message "Hello", is the reference length for the
    // second request.
    const QString first = screen.referral().strReferralURL;

    // The same request, with a message `over` characters longer than fits.
    const QString message = QStringLiteral("Hello") + QString(1000 + over, u'm');
    child<MultiLineTextBox>(screen, "txtMessage")->setText(message);
    system.launcher.longest = first.size() + 1000;
    QTest::mouseClick(child<QPushButton>(screen, "cmdSubmit"), Qt::LeftButton);
    // With over at 0 the address is exactly as long as the limit and is still sent. From over 1
    // up, it is refused.
    if (over == 0) {
        QVERIFY(system.messages.shown.isEmpty());
        QCOMPARE(system.launcher.opened.size(), 2);
        QCOMPARE(system.launcher.opened[1].size(), system.launcher.longest);
        return;
    }
    QCOMPARE(system.messages.shown.size(), 1);
    const auto& box = system.messages.shown[0];
    QCOMPARE(box.text, QStringLiteral("Your message is too long to send. Please shorten it."));
    QCOMPARE(box.icon, MessageIcon::Critical);
    QCOMPARE(box.buttons, MessageButtons::Ok);
    QCOMPARE(box.owner, &screen);
    // Nothing sent, nothing lost: the fields and the last request stay.
    QCOMPARE(system.launcher.opened.size(), 1);
    QCOMPARE(screen.referral().strReferralURL, first);
    QCOMPARE(child<MultiLineTextBox>(screen, "txtMessage")->text(), message);
    QCOMPARE(child<QLineEdit>(screen, "txtName")->text(), QStringLiteral("Ann"));
    QCOMPARE(child<QLineEdit>(screen, "txtFriendEmail")->text(),
             QStringLiteral("bob@home.example"));
    QVERIFY(screen.isVisible());
}

void TestReferAFriend::desktopOpenerLimit_data() {
    // The opener takes DesktopLauncher::longestUrl bytes: Linux's
    // MAX_ARG_STRLEN less its closing NUL, or the shell's URL buffer on
    // Windows. A CJK character goes out as nine bytes, an ASCII letter as one.
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("fits");
    // Room for the message once the rest of the request is counted.
    const qsizetype room = DesktopLauncher::longestUrl - 300;
    // U+674E is three UTF-8 bytes, and each byte is written as %XX, so the character takes nine
    // bytes in the address.
    QTest::newRow("CJK, well inside") << QString(room / 9 - 100, QChar(0x674E)) << true;
    QTest::newRow("CJK, well over") << QString(room / 9 + 100, QChar(0x674E)) << false;
    QTest::newRow("ASCII, well inside") << QString(room - 1000, u'a') << true;
    QTest::newRow("ASCII, well over") << QString(room + 1000, u'a') << false;
}

void TestReferAFriend::desktopOpenerLimit() {
    QFETCH(QString, message);
    QFETCH(bool, fits);
    DesktopLauncher launcher;
    modTellAFriend::Values values{
        QStringLiteral("Ann"), QStringLiteral("ann@home.example"), message,
        QStringLiteral("Bob"), QStringLiteral("bob@home.example"), {}};
    // referralUrl builds the address straight from the values, without Submit or its checks. The
    // empty last member is strReferralURL.
    QCOMPARE(launcher.fits(modTellAFriend::referralUrl(values)), fits);

    // The limit itself, to the byte.
    const QString start = QStringLiteral("http://h.example/?q=");
    const qsizetype longest = DesktopLauncher::longestUrl;
#ifndef Q_OS_WIN
    // 32 pages of 4096 bytes, less the closing NUL: 131071. The Windows value is not pinned here.
    QCOMPARE(longest, 32 * 4096 - 1);
#endif
    // ASCII letters are one byte each, so the address exactly at the limit fits and one byte more
    // does not.
    QVERIFY(launcher.fits(start + QString(longest - start.size(), u'a')));
    QVERIFY(!launcher.fits(start + QString(longest - start.size() + 1, u'a')));
}

void TestReferAFriend::failedOpenLogsNothing() {
    // The offscreen platform cannot open a URL, and Qt says so with the
    // whole address, which carries what the user typed.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler capture = [](QtMsgType, const QMessageLogContext&, const QString& text) {
        logged << text;
    };
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    DesktopLauncher().open(
        QStringLiteral("http://h.example/?taf1=Ann%20Secret&taf3=private%20words"));
    // The launcher put the handler back: the program's own messages still
    // reach the log.
    const QtMessageHandler afterwards = qInstallMessageHandler(previous);
    QVERIFY(afterwards == capture);
    // No logged line may carry the typed words from the query.
    for (const QString& line : logged)
        QVERIFY2(!line.contains(u"Secret") && !line.contains(u"private"), qPrintable(line));
}

void TestReferAFriend::windowActivationIsNoEntryOrExit_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("spaces only") << "   ";
    QTest::newRow("the prompt itself") << "Your Name";
    QTest::newRow("nothing") << "";
}

void TestReferAFriend::windowActivationIsNoEntryOrExit() {
    // The user is in a field when another window takes over (a message box,
    // another program) and hands back: the field was neither left nor
    // entered, so its text is what the user typed, all along.
    QFETCH(QString, typed);
    FakeSystem system;
    frmExitScreen& screen = goToActiveExitScreen(system);
    auto* name = child<QLineEdit>(screen, "txtName");
    name->setFocus(Qt::TabFocusReason);
    // Entering by Tab cleared the name prompt, so the field starts empty here.
    QCOMPARE(name->text(), QString());
    QTest::keyClicks(name, typed);
    QWidget other;
    // Another window takes activation while focus is in the name field. The field must not treat
    // this as being left, or spaces alone or nothing would turn back into the prompt.
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(name->text(), typed);
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    // Focus returns to the same field on reactivation. If this counted as entering it, a typed
    // "Your Name" would be cleared.
    QCOMPARE(QApplication::focusWidget(), name);
    QCOMPARE(name->text(), typed);
}

void TestReferAFriend::fieldsHoldWhatARequestCanCarry_data() {
    QTest::addColumn<qsizetype>("opener");
    // -1 selects the real desktop launcher; the other rows use the fake one with that limit.
    QTest::newRow("the desktop's opener") << qsizetype(-1);
    QTest::newRow("a short opener") << qsizetype(300);
    QTest::newRow("no room beyond the address") << qsizetype(0);
    QTest::newRow("an opener without a limit") << std::numeric_limits<qsizetype>::max();
}

void TestReferAFriend::fieldsHoldWhatARequestCanCarry() {
    QFETCH(qsizetype, opener);
    FakeLauncher fake;
    fake.longest = opener;
    DesktopLauncher desktop;
    // The cast gives both branches of the conditional the same type, UrlLauncher.
    const UrlLauncher& launcher = opener < 0 ? static_cast<const UrlLauncher&>(desktop) : fake;
    // The longest single value that still fits in a request, with only the friend's address
    // filled.
    const qsizetype longest = modTellAFriend::longestValue(launcher);
    const auto request = [](qsizetype size) {
        modTellAFriend::Values values;
        values.strFriendEmail = QString(size, u'a');
        return modTellAFriend::referralUrl(values);
    };
    if (opener == std::numeric_limits<qsizetype>::max()) {
        // Still a bound, far beyond any opener.
        QCOMPARE(longest, qsizetype(1) << 20);
        return;
    }
    if (opener == 0) {
        QCOMPARE(longest, 0);
        return;
    }
    // The bound is exact: a friend's address of longest characters fits, and one more does not.
    QVERIFY(launcher.fits(request(longest)));
    QVERIFY(!launcher.fits(request(longest + 1)));
}

void TestReferAFriend::pasteBeyondWhatCanBeSentIsCut_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("beyond");
    // Each field gets three rows: an empty field pasted one character past the bound, "Ann" then a
    // paste far past it, and "Ann" then a paste that just fills it.
    for (const char* field : {"txtName", "txtEmail", "txtFriendName", "txtFriendEmail"}) {
        QTest::addRow("%s, one character too many", field) << field << "" << 1;
        QTest::addRow("%s, after typed text, far too many", field) << field << "Ann" << 100000;
        QTest::addRow("%s, just fits", field) << field << "Ann" << 0;
    }
}

void TestReferAFriend::pasteBeyondWhatCanBeSentIsCut() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, beyond);
    FakeSystem system;
    // A small opener limit keeps longestValue, and so the pasted text, small.
    system.launcher.longest = 5000;
    frmExitScreen& screen = goToActiveExitScreen(system);
    const qsizetype longest = modTellAFriend::longestValue(system.launcher);
    auto* box = screen.findChild<QLineEdit*>(field);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, typed);
    QString pasted;
    // Cycles through a to z until the paste is beyond characters past what fits after typed. For
    // example, with bound L, typed "Ann" and beyond 1, the paste has L − 2 letters. The varying
    // letters show whether the cut keeps the start of the paste.
    for (qsizetype i = 0; pasted.size() < longest - typed.size() + beyond; ++i)
        pasted += QChar(char16_t(u'a' + i % 26));
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // What was typed stays, and the paste goes in as far as it can be sent.
    QCOMPARE(box->text(), typed + pasted.left(longest - typed.size()));
    // The boxes are counted only after pending events have run.
    QCoreApplication::processEvents();
    if (beyond == 0) {
        QVERIFY(system.messages.shown.isEmpty());
        return;
    }
    // The user is told, once, as the program tells other refusals.
    QCOMPARE(system.messages.shown.size(), 1);
    const auto& told = system.messages.shown[0];
    QCOMPARE(told.text,
             QStringLiteral("The text is too long for this box. The rest has been left out."));
    QCOMPARE(told.icon, MessageIcon::Critical);
    QCOMPARE(told.buttons, MessageButtons::Ok);
    QCOMPARE(told.owner, &screen);
    QCOMPARE(box->text(), typed + pasted.left(longest - typed.size()));
    // After the box, focus is back in the field that was cut.
    QCOMPARE(QApplication::focusWidget(), box);
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReferAFriend)
#include "tst_refer_a_friend.moc"
