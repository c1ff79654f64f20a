#pragma once

#include "platform.h"

namespace cookiora {

// The user's own settings store: an INI file under the XDG config location
// on Linux, the current user's registry on Windows.
class UserSettings final : public SettingsBackend {
public:
    QString read(const QString& application, const QString& section, const QString& name) override;
    void write(const QString& application, const QString& section, const QString& name,
               const QString& value) override;
};

} // namespace cookiora
