#include "code_page.h"

#include <QByteArray>
#include <string>
#include <windows.h>

namespace cookiora {

QString toSystemCodes(const QString& text) {
    QString codes;
    codes.reserve(text.size());
    for (const QChar c : text) {
        // One character at a time, so that one with no code in the ANSI code
        // page is dropped instead of turning into a question mark.
        const wchar_t wide = c.unicode();
        char bytes[4] = {};
        BOOL usedDefault = FALSE;
        const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes,
                                               sizeof bytes, nullptr, &usedDefault);
        if (length <= 0 || usedDefault)
            continue;
        for (int i = 0; i < length; ++i)
            codes.append(QChar(static_cast<unsigned char>(bytes[i])));
    }
    return codes;
}

QString fromSystemCodes(const QString& codes) {
    const QByteArray bytes = codes.toLatin1();
    if (bytes.isEmpty())
        return {};
    const int length =
        MultiByteToWideChar(CP_ACP, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.constData(), int(bytes.size()), wide.data(), length);
    return QString::fromStdWString(wide);
}

} // namespace cookiora
