#include "user_settings.h"

#include <QByteArray>
#include <string>
#include <windows.h>

// The values live in the current user's registry, one key per application and
// section: HKEY_CURRENT_USER\Software\<application>\<section>, each setting a
// REG_SZ string value. The texts handed in are single-byte codes (0 to 255) of
// the ANSI code page. Where that code page has one byte per character, names
// and values go through the ANSI entry points: the registry converts them with
// that code page as every ANSI program's values are, and the stored bytes are
// exactly those codes. Where it has lead and trail bytes (Japanese, Chinese,
// Korean), the ANSI functions would join two codes into one character and a
// pair that is no character comes back as another, so the codes go through
// the Unicode entry points instead, each code as the character of that number
// (U+0000 to U+00FF), and come back unchanged. A value that is not a string, or
// not one of ours, reads as none and is replaced by the next write, as a
// damaged file is on Linux. The registry holds a value once RegSetValueEx
// returns, so ending the process at once loses nothing.

namespace cookiora {

namespace {

// The program keeps one short value; anything far larger is not ours.
constexpr DWORD largestValue = 64 * 1024;

[[noreturn]] void fail(const char* why) {
    throw SettingsError(why);
}

bool isPlainPart(const QString& part) {
    // A backslash would step into another key; a null would cut the name.
    return !part.isEmpty() && !part.contains(u'\\') && !part.contains(QChar(0));
}

QByteArray keyPath(const QString& application, const QString& section) {
    if (!isPlainPart(application) || !isPlainPart(section))
        fail("the settings store cannot hold this name");
    // The application is the executable's name, in the ANSI code page as the
    // ANSI registry functions take it.
    return QByteArrayLiteral("Software\\") + application.toLocal8Bit() + '\\' +
           section.toLocal8Bit();
}

// Single-byte codes as the bytes they stand for.
QByteArray bytesOf(const QString& codes, const char* what) {
    for (const QChar c : codes)
        if (c.unicode() == 0 || c.unicode() > 255)
            fail(what);
    return codes.toLatin1();
}

bool oneBytePerCharacter() {
    CPINFO info{};
    return !GetCPInfo(CP_ACP, &info) || info.MaxCharSize == 1;
}

// The codes as characters of the same numbers, with the closing null.
std::wstring widened(const QByteArray& bytes) {
    std::wstring wide;
    wide.reserve(std::size_t(bytes.size()));
    for (const char byte : bytes)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
    return wide;
}

// A string value's bytes; empty when there is none or when it is not a string
// of ours (another type, or characters beyond the single-byte codes).
QByteArray readValue(const QByteArray& path, const QByteArray& valueName) {
    const bool ansi = oneBytePerCharacter();
    const std::wstring widePath = widened(path), wideName = widened(valueName);
    // Only a plain string: an expandable one is not taken for one once expanded.
    const DWORD flags = RRF_RT_REG_SZ | RRF_NOEXPAND;
    const auto get = [&](void* data, DWORD* size) {
        return ansi ? RegGetValueA(HKEY_CURRENT_USER, path.constData(), valueName.constData(),
                                   flags, nullptr, data, size)
                    : RegGetValueW(HKEY_CURRENT_USER, widePath.c_str(), wideName.c_str(), flags,
                                   nullptr, data, size);
    };
    DWORD size = 0;
    LSTATUS status = get(nullptr, &size);
    // A missing key and a missing value alike read as the empty text; so does
    // a value of another type, which the next write replaces.
    if (status == ERROR_FILE_NOT_FOUND || status == ERROR_UNSUPPORTED_TYPE)
        return {};
    if (status != ERROR_SUCCESS || size > largestValue)
        fail("the settings value cannot be read");
    QByteArray buffer(qsizetype(size) + 2, '\0');
    DWORD room = static_cast<DWORD>(buffer.size());
    status = get(buffer.data(), &room);
    if (status == ERROR_FILE_NOT_FOUND || status == ERROR_UNSUPPORTED_TYPE)
        return {};
    if (status != ERROR_SUCCESS)
        fail("the settings value cannot be read");
    // The value ends with a null; the text stops at the first.
    if (ansi)
        return QByteArray(buffer.constData());
    QByteArray codes;
    const auto* wide = reinterpret_cast<const char16_t*>(buffer.constData());
    for (qsizetype i = 0; i < buffer.size() / 2 && wide[i]; ++i) {
        if (wide[i] > 255)
            return {};
        codes.append(static_cast<char>(wide[i]));
    }
    return codes;
}

} // namespace

QString UserSettings::read(const QString& application, const QString& section,
                           const QString& name) {
    const QByteArray path = keyPath(application, section);
    if (name.isEmpty())
        fail("the settings store cannot hold this name");
    const QByteArray valueName = bytesOf(name, "the settings store cannot hold this name");
    return QString::fromLatin1(readValue(path, valueName));
}

void UserSettings::write(const QString& application, const QString& section, const QString& name,
                         const QString& value) {
    const QByteArray path = keyPath(application, section);
    if (name.isEmpty())
        fail("the settings store cannot hold this name");
    const QByteArray valueName = bytesOf(name, "the settings store cannot hold this name");
    const QByteArray data = bytesOf(value, "the settings store cannot hold this value");
    if (data.size() >= qsizetype(largestValue))
        fail("the settings store cannot hold this value");
    const bool ansi = oneBytePerCharacter();
    HKEY key = nullptr;
    LSTATUS status =
        ansi ? RegCreateKeyExA(HKEY_CURRENT_USER, path.constData(), 0, nullptr,
                               REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr)
             : RegCreateKeyExW(HKEY_CURRENT_USER, widened(path).c_str(), 0, nullptr,
                               REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        fail("the settings key cannot be created");
    // The size counts the closing null. A value of another type under this
    // name is replaced.
    if (ansi) {
        status = RegSetValueExA(key, valueName.constData(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(data.constData()),
                                static_cast<DWORD>(data.size() + 1));
    } else {
        const std::wstring wide = widened(data);
        status = RegSetValueExW(key, widened(valueName).c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(wide.c_str()),
                                static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        fail("the settings value cannot be written");
}

} // namespace cookiora
