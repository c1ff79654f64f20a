#pragma once

// The program's few values kept between runs. Every value name and value is
// shifted by a fixed amount before it is stored, so that neither reads as
// plain text in the store; the application (the executable's base name) and
// the section stay plain.

#include <QString>

namespace cookiora {

class SettingsBackend;

// Adds 85 to each character code (0 to 255: ReadSetting and WriteSetting hand
// in the codes of the system's single-byte code page, the ANSI code page on
// Windows, Latin-1 elsewhere); a character whose result would pass 255, or
// that has no single-byte code, is left out. Order is kept.
QString EncodeSetting(const QString& text);
// Subtracts 85; a character whose result would fall below 0, or that has no
// single-byte code, is left out.
QString DecodeSetting(const QString& text);

// The executable's base name, under which the values are kept.
QString SettingsApplication();
// The section that holds every value.
QString SettingsSection();

// The value stored under `key`, or the empty text when there is none.
// A store that cannot be read throws SettingsError.
QString ReadSetting(SettingsBackend& store, const QString& key);
// Replaces the value under `key`. A store that cannot be written throws
// SettingsError.
void WriteSetting(SettingsBackend& store, const QString& key, const QString& value);

} // namespace cookiora
