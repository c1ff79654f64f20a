#include "user_settings.h"

#include <QSettings>

namespace cookiora {

QString UserSettings::read(const QString& application, const QString& section,
                           const QString& name) {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, application, application);
    if (store.status() != QSettings::NoError)
        throw SettingsError("the settings store cannot be read");
    return store.value(section + u'/' + name).toString();
}

void UserSettings::write(const QString& application, const QString& section, const QString& name,
                         const QString& value) {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, application, application);
    store.setValue(section + u'/' + name, value);
    // The program ends without destructors: the value must be on disk now.
    store.sync();
    if (store.status() != QSettings::NoError)
        throw SettingsError("the settings store cannot be written");
}

} // namespace cookiora
