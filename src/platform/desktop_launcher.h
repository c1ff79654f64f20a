#pragma once

#include "platform.h"

namespace cookiora {

// Opens URLs through the desktop's default handler.
class DesktopLauncher final : public UrlLauncher {
public:
    void open(const QString& url) override;
    bool fits(const QString& url) const override;

    // The longest URL, in bytes as the opener receives it, that reaches the
    // browser whole.
    static const qsizetype longestUrl;
};

} // namespace cookiora
