// Whatever the five referral values hold, decoding the request's query gives
// back exactly those values, and the address passes through URL parsing
// unchanged on its way to the browser.

#include "farewell/mod_tell_a_friend.h"
#include "server_query.h"
#include "web/destinations.h"

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Five values separated by NUL bytes; text is whatever UTF-8 makes of it.
    const QList<QByteArray> parts =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
    QStringList values;
    for (int i = 0; i < 5; ++i)
        values << (i < parts.size() ? QString::fromUtf8(parts[i]) : QString());

    cookiora::modTellAFriend::Values referral;
    referral.strName = values[0];
    referral.strEmail = values[1];
    referral.strMessage = values[2];
    referral.strFriendName = values[3];
    referral.strFriendEmail = values[4];
    const QString url = cookiora::modTellAFriend::referralUrl(referral);

    if (QUrl(url, QUrl::TolerantMode).toEncoded() != url.toLatin1())
        std::abort();
    values << cookiora::destinations::url(cookiora::destinations::Page::Product);
    const QStringList pairs = cookiora::testing::serverQuery(url);
    if (pairs.size() != 6)
        std::abort();
    for (int i = 0; i < 6; ++i)
        if (pairs[i] != QStringLiteral("taf%1=").arg(i + 1) + values[i])
            std::abort();
    return 0;
}
