// Decoding never fails, whatever the store holds, and any text of codes 0 to
// 170 comes back unchanged from an encode and a decode.

#include "app/settings_store.h"

#include <QString>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every byte as one character: codes 0 to 255, as a stored value may be.
    QString stored;
    stored.reserve(qsizetype(size));
    for (size_t i = 0; i < size; ++i)
        stored += QChar(char16_t(data[i]));
    const QString decoded = cookiora::DecodeSetting(stored);
    if (decoded.size() > stored.size())
        std::abort();
    for (QChar c : decoded)
        if (c.unicode() > 170)
            std::abort();

    // The same bytes folded into 0 to 170 must round-trip exactly.
    QString plain;
    for (size_t i = 0; i < size; ++i)
        plain += QChar(char16_t(data[i] % 171));
    if (cookiora::DecodeSetting(cookiora::EncodeSetting(plain)) != plain)
        std::abort();
    return 0;
}
