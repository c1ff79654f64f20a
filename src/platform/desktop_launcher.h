#pragma once

#include "platform.h"

namespace cookiora {

// Opens URLs through the desktop's default handler.
class DesktopLauncher final : public UrlLauncher {
public:
    void open(const QString& url) override;
};

} // namespace cookiora
