#include "user_settings.h"

#include <cwchar>
#include <string>
#include <windows.h>

// The values live in the current user's registry, one key per application and
// section: HKEY_CURRENT_USER\Software\<application>\<section>, each value a
// REG_SZ string. The registry holds a value once RegSetValueExW returns, so
// ending the process at once loses nothing.

namespace cookiora {

namespace {

// The program keeps one short value; anything far larger is not ours.
constexpr DWORD largestValue = 64 * 1024;

bool isPlainPart(const QString& part) {
    // A backslash would step into another key; a null would cut the name.
    return !part.isEmpty() && !part.contains(u'\\') && !part.contains(QChar(0));
}

std::wstring keyPath(const QString& application, const QString& section) {
    if (!isPlainPart(application) || !isPlainPart(section))
        throw SettingsError("the settings store cannot hold this name");
    return (QStringLiteral("Software\\") + application + u'\\' + section).toStdWString();
}

std::wstring valueName(const QString& name) {
    if (name.isEmpty() || name.contains(QChar(0)))
        throw SettingsError("the settings store cannot hold this name");
    return name.toStdWString();
}

} // namespace

QString UserSettings::read(const QString& application, const QString& section,
                           const QString& name) {
    const std::wstring path = keyPath(application, section);
    const std::wstring value = valueName(name);
    DWORD size = 0;
    LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, path.c_str(), value.c_str(), RRF_RT_REG_SZ,
                                  nullptr, nullptr, &size);
    // A missing key and a missing value alike read as the empty text.
    if (status == ERROR_FILE_NOT_FOUND)
        return {};
    if (status != ERROR_SUCCESS || size > largestValue)
        throw SettingsError("the settings value cannot be read");
    std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD room = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    status = RegGetValueW(HKEY_CURRENT_USER, path.c_str(), value.c_str(), RRF_RT_REG_SZ, nullptr,
                          buffer.data(), &room);
    if (status == ERROR_FILE_NOT_FOUND)
        return {};
    if (status != ERROR_SUCCESS)
        throw SettingsError("the settings value cannot be read");
    // RegGetValueW ends the string with a null; the text stops at the first.
    buffer.resize(std::wcslen(buffer.c_str()));
    return QString::fromStdWString(buffer);
}

void UserSettings::write(const QString& application, const QString& section, const QString& name,
                         const QString& value) {
    const std::wstring path = keyPath(application, section);
    const std::wstring valueNameW = valueName(name);
    if (value.contains(QChar(0)) || value.size() >= qsizetype(largestValue / sizeof(wchar_t)))
        throw SettingsError("the settings store cannot hold this value");
    const std::wstring data = value.toStdWString();
    HKEY key = nullptr;
    LSTATUS status =
        RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        throw SettingsError("the settings key cannot be created");
    status = RegSetValueExW(key, valueNameW.c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(data.c_str()),
                            static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        throw SettingsError("the settings value cannot be written");
}

} // namespace cookiora
