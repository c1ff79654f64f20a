#pragma once

// The update reminder: at most once in fifteen days, ask whether the user
// wants to look for a newer version, and open the download page on Yes.

#include <QDate>
#include <QString>

namespace cookiora {

class Program;

// The help module's reminder; its pages are in destinations.h.
namespace modHelp {
// Reads the date of the last reminder; on the first run stores today and
// asks nothing. When the stored date lies more than 14 days from today, in
// either direction, asks, stores today whatever the answer, and on Yes opens
// the download page. A store that cannot be read or written throws
// SettingsError.
void UpdateReminder(Program& program);
} // namespace modHelp

// The stored form of the reminder's date: the date in the user's short date
// format with a four-digit year, then a tab and that format, so it reads back
// as the same date whatever locale the next start runs in. Every character
// survives the settings encoding.
QString ReminderDateText(const QDate& day);
// The same for a given short date format, such as one the user set by hand.
QString ReminderDateText(const QDate& day, const QString& shortFormat);
// The date in a stored text, or an invalid date when it does not read as
// one. A text without the format (a plain short date) is read with the
// user's short date format, a two-digit year in the century nearest `today`.
QDate ReminderDate(const QString& text, const QDate& today);

} // namespace cookiora
