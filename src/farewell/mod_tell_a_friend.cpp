/*
 * Carries a refer-a-friend request from the five typed texts to an opened URL. Submit trims and
 * stores them in Values and checks the two addresses, then hands over to SendReferral.
 * SendReferral refuses any empty field or one still at its prompt, builds the address with
 * referralUrl, and opens it only if the launcher says it fits. longestValue uses the same
 * referralUrl and launcher to find the largest text one field can carry, which single-line prompt
 * fields take as their bound. Every refusal is a message box and ends the request.
 */
#include "mod_tell_a_friend.h"

#include "app/program.h"
#include "prompt_fields.h"
#include "web/destinations.h"

#include <QUrl>
#include <utility>

namespace cookiora::modTellAFriend {

namespace {

void refuse(Program& program, const QString& message, QWidget* owner) {
    program.platform.messages.show(message, MessageIcon::Critical, MessageButtons::Ok, owner);
}

QString encoded(const QString& value) {
    // Everything but letters, digits and "-._~" becomes %XX of its UTF-8 bytes.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

void Submit(Program& program, Values& values, const Fields& fields, QWidget* owner) {
    // The trimmed texts are stored before any check, so a refused submission still replaces the
    // first five values.
    values.strName = trimSpaces(fields.name);
    values.strEmail = trimSpaces(fields.email);
    values.strMessage = trimSpaces(fields.message);
    values.strFriendName = trimSpaces(fields.friendName);
    values.strFriendEmail = trimSpaces(fields.friendEmail);

    const QString email = values.strEmail;
    const QString friendEmail = values.strFriendEmail;
    // Equality is tested first: two empty addresses are equal and get the "Distinct" refusal, not
    // the "Proper" one.
    if (email == friendEmail) {
        refuse(program, QStringLiteral("Please Enter Distinct Email Addresses"), owner);
        return;
    }
    // Each address only has to contain an "@" and a "." somewhere, in any order, so "x.y@z"
    // passes.
    if (!email.contains(u'@') || !friendEmail.contains(u'@') || !email.contains(u'.') ||
        !friendEmail.contains(u'.')) {
        refuse(program, QStringLiteral("Please Enter Proper Email Address"), owner);
        return;
    }
    SendReferral(program, values, owner);
}

void SendReferral(Program& program, Values& values, QWidget* owner) {
    // The fields are checked in this order, so only the first failing one is reported; trimming
    // again also covers a caller that skips Submit.
    const std::pair<const QString&, ReferralField> checks[] = {
        {values.strName, ReferralField::Name},
        {values.strEmail, ReferralField::Email},
        {values.strMessage, ReferralField::Message},
        {values.strFriendName, ReferralField::FriendName},
        {values.strFriendEmail, ReferralField::FriendEmail},
    };
    for (const auto& [stored, kind] : checks) {
        const QString value = trimSpaces(stored);
        // A field still at its prompt counts as empty: a name of "Your Name" is refused with
        // "Please Enter Your Name".
        if (value.isEmpty() || value == referralField(kind).prompt) {
            refuse(program, referralField(kind).refusal, owner);
            return;
        }
    }
    QString url = referralUrl(values);
    if (!program.platform.launcher.fits(url)) {
        // Nothing is sent and nothing is lost: every field keeps its text.
        refuse(program, QStringLiteral("Your message is too long to send. Please shorten it."),
               owner);
        return;
    }
    // strReferralURL changes only once the length check passes, so a refused request leaves the
    // previous URL in place.
    values.strReferralURL = std::move(url);
    WebLink(program, values.strReferralURL);
}

qsizetype longestValue(const UrlLauncher& launcher) {
    // Plain letters go into the address as they are, so the room is the same
    // in every field: doubled until it overflows, then halved down.
    const auto fits = [&launcher](qsizetype size) {
        Values values;
        values.strName = QString(size, u'a');
        return launcher.fits(referralUrl(values));
    };
    constexpr qsizetype ceiling = qsizetype(1) << 20;
    qsizetype low = 0;
    qsizetype high = 1024;
    // After this loop, low is the last length that fit (0 if 1024 did not) and high the first that
    // did not, or the ceiling of 1,048,576.
    while (high < ceiling && fits(high)) {
        low = high;
        high *= 2;
    }
    // high lands exactly on the ceiling (1024 doubled ten times), so the ceiling itself is tested
    // before bisecting between 524,288 and it.
    if (high >= ceiling && fits(ceiling))
        return ceiling;
    // Invariant: low fits or is 0, high does not fit; the loop stops when they are adjacent.
    while (high - low > 1) {
        const qsizetype middle = low + (high - low) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

QString referralUrl(const Values& values) {
    // Array order sets the keys: taf1 name, taf2 email, taf3 message, taf4 friend's name, taf5
    // friend's email, taf6 the product page.
    const QString pairs[] = {values.strName,        values.strEmail,
                             values.strMessage,     values.strFriendName,
                             values.strFriendEmail, destinations::url(destinations::Page::Product)};
    QString url = destinations::url(destinations::Page::ReferAFriendScript) + u'?';
    for (int key = 1; key <= 6; ++key) {
        if (key > 1)
            url += u'&';
        // A name "Ann & Bo" becomes "taf1=Ann%20%26%20Bo".
        url += QStringLiteral("taf%1=").arg(key) + encoded(pairs[key - 1]);
    }
    return url;
}

} // namespace cookiora::modTellAFriend
