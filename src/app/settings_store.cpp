#include "settings_store.h"

#include "platform/code_page.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace cookiora {

namespace {
constexpr int shift = 85;
constexpr int lastCode = 255;
} // namespace

QString EncodeSetting(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const int code = c.unicode() + shift;
        if (code <= lastCode)
            result.append(QChar(code));
    }
    return result;
}

QString DecodeSetting(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const int code = c.unicode();
        if (code >= shift && code <= lastCode)
            result.append(QChar(code - shift));
    }
    return result;
}

QString SettingsApplication() {
    // Renaming the executable starts a fresh, empty set of values.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString SettingsSection() {
    return QStringLiteral("Settings");
}

// The shift works on the codes of the system's single-byte code page (the
// ANSI code page on Windows), so the texts go to those codes first.
QString ReadSetting(SettingsBackend& store, const QString& key) {
    return fromSystemCodes(DecodeSetting(
        store.read(SettingsApplication(), SettingsSection(), EncodeSetting(toSystemCodes(key)))));
}

void WriteSetting(SettingsBackend& store, const QString& key, const QString& value) {
    store.write(SettingsApplication(), SettingsSection(), EncodeSetting(toSystemCodes(key)),
                EncodeSetting(toSystemCodes(value)));
}

} // namespace cookiora
