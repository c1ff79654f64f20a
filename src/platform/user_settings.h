#pragma once

#include "platform.h"

namespace cookiora {

// The user's own settings store: on Linux an INI file named after the
// application under the XDG config location
// ($XDG_CONFIG_HOME/<application>/<application>.ini), on Windows the current
// user's registry. Each write is on disk when it returns. A file of the
// user's that cannot be read (damaged, unreadable, far too large) is kept
// beside the store as <file>.damaged and a fresh store starts. A store that
// cannot be used otherwise (no home folder; a store file or lock that is a
// link, not a regular file or not the user's; a folder that is not the
// user's, lies in another user's folder, or cannot be created or written; a
// lock another live process holds) throws SettingsError and leaves the
// user's files as they were.
class UserSettings final : public SettingsBackend {
public:
    QString read(const QString& application, const QString& section, const QString& name) override;
    void write(const QString& application, const QString& section, const QString& name,
               const QString& value) override;
};

} // namespace cookiora
