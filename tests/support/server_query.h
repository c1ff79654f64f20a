#pragma once

// Reads a request's query as a web server does: pairs split on "&", each on
// its first "=", both sides form-decoded ("+" is a space, then "%XX" a byte)
// and read as UTF-8.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cookiora::testing {

inline QStringList serverQuery(const QString& url) {
    const qsizetype start = url.indexOf(u'?');
    QStringList pairs;
    if (start < 0)
        return pairs;
    const QByteArray query = url.mid(start + 1).toLatin1();
    for (const QByteArray& pair : query.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        const auto decoded = [](QByteArray text) {
            return QString::fromUtf8(QByteArray::fromPercentEncoding(text.replace('+', ' ')));
        };
        pairs << decoded(key) + u'=' + decoded(value);
    }
    return pairs;
}

} // namespace cookiora::testing
