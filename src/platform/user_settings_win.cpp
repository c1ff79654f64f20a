#include "user_settings.h"

#include <QByteArray>
#include <windows.h>

// The values live in the current user's registry, one key per application and
// section: HKEY_CURRENT_USER\Software\<application>\<section>, each setting a
// REG_SZ string value. Names and values go through the ANSI entry points: the
// texts handed in are single-byte codes of the ANSI code page (the stored
// bytes are exactly those codes), and the registry converts them with that
// code page as every ANSI program's values are. The registry holds a value
// once RegSetValueExA returns, so ending the process at once loses nothing.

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

} // namespace

QString UserSettings::read(const QString& application, const QString& section,
                           const QString& name) {
    const QByteArray path = keyPath(application, section);
    if (name.isEmpty())
        fail("the settings store cannot hold this name");
    const QByteArray valueName = bytesOf(name, "the settings store cannot hold this name");
    DWORD size = 0;
    LSTATUS status = RegGetValueA(HKEY_CURRENT_USER, path.constData(), valueName.constData(),
                                  RRF_RT_REG_SZ, nullptr, nullptr, &size);
    // A missing key and a missing value alike read as the empty text.
    if (status == ERROR_FILE_NOT_FOUND)
        return {};
    if (status != ERROR_SUCCESS || size > largestValue)
        fail("the settings value cannot be read");
    QByteArray buffer(qsizetype(size) + 1, '\0');
    DWORD room = static_cast<DWORD>(buffer.size());
    status = RegGetValueA(HKEY_CURRENT_USER, path.constData(), valueName.constData(), RRF_RT_REG_SZ,
                          nullptr, buffer.data(), &room);
    if (status == ERROR_FILE_NOT_FOUND)
        return {};
    if (status != ERROR_SUCCESS)
        fail("the settings value cannot be read");
    // The value ends with a null; the text stops at the first.
    return QString::fromLatin1(buffer.constData());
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
    HKEY key = nullptr;
    LSTATUS status =
        RegCreateKeyExA(HKEY_CURRENT_USER, path.constData(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        fail("the settings key cannot be created");
    // The size counts the closing null.
    status = RegSetValueExA(key, valueName.constData(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(data.constData()),
                            static_cast<DWORD>(data.size() + 1));
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        fail("the settings value cannot be written");
}

} // namespace cookiora
