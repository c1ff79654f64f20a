/*
 * Outside Windows, both conversions return their input unchanged, since the codes are the text's
 * own.
 */
#include "code_page.h"

namespace cookiora {

QString toSystemCodes(const QString& text) {
    return text;
}

QString fromSystemCodes(const QString& codes) {
    return codes;
}

} // namespace cookiora
