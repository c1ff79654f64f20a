#pragma once

#include <QString>

namespace cookiora {

// The settings encoding shifts single-byte character codes of the system's
// code page. These give a text as those codes, one QChar per code (0 to 255),
// and back. On Windows that is the ANSI code page, where a character with no
// single-byte code there is left out; elsewhere the codes are the text's own
// (Latin-1) and both are the identity.
QString toSystemCodes(const QString& text);
QString fromSystemCodes(const QString& codes);

} // namespace cookiora
