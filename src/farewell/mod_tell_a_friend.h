#pragma once

// The refer-a-friend request (module modTellAFriend): five values checked,
// then sent to the maker's script as a URL opened in the browser.

#include <QString>

class QWidget;

namespace cookiora {

class Program;
class UrlLauncher;

namespace modTellAFriend {

// Kept by the exit screen, which stays loaded until the program ends: each
// submission overwrites the first five, each request that passes its checks
// the sixth.
struct Values {
    QString strName;
    QString strEmail;
    QString strMessage;
    QString strFriendName;
    QString strFriendEmail;
    QString strReferralURL;
};

// The five field texts of one submission, as typed.
struct Fields {
    QString name;
    QString email;
    QString message;
    QString friendName;
    QString friendEmail;
};

// The exit screen's "Refer A Friend Now": stores the trimmed texts, checks
// the two addresses, then calls SendReferral. Refusals are owned by `owner`,
// the window that holds the form.
void Submit(Program& program, Values& values, const Fields& fields, QWidget* owner = nullptr);

// Checks that all five values are filled in, then builds the request into
// strReferralURL and opens it. A request longer than the desktop's opener
// can take is refused instead: it would otherwise vanish on the way.
void SendReferral(Program& program, Values& values, QWidget* owner = nullptr);

// The longest text one field can carry: a request with that much in one
// field (and nothing in the others) still reaches the browser whole through
// `launcher`. More could never be sent.
qsizetype longestValue(const UrlLauncher& launcher);

// The request address for the given values. Each value is percent-encoded
// as UTF-8, so the script reads back exactly what was typed: a raw "#", "&"
// or "=" would otherwise cut or split the query.
QString referralUrl(const Values& values);

} // namespace modTellAFriend
} // namespace cookiora
