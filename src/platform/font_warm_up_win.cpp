#include "font_warm_up.h"

namespace cookiora {

// Windows keeps its fonts in the system's own font service: there is no
// configuration to read ahead.
FontWarmUp::FontWarmUp() = default;

FontWarmUp::~FontWarmUp() = default;

void FontWarmUp::thenListFonts() {}

void FontWarmUp::wait() {}

} // namespace cookiora
