#pragma once

// The usual ways into the program for a test: start it on the fakes, go to
// the fortune window or the exit screen, or give it a stored reminder date.

#include "fake_platform.h"

#include <QDate>
#include <QVariant>

namespace cookiora {
class frmDisplay;
class frmExitScreen;
class frmMain;
} // namespace cookiora

namespace cookiora::testing {

// Runs start-up on the fake system and returns the cookie window.
frmMain& startProgram(FakeSystem& system);

// Starts the program and draws a fortune with the named cookie.
frmDisplay& goToFortuneWindow(FakeSystem& system, const char* cookie = "picOne");

// Starts the program and closes the cookie window, so that the exit screen
// comes up; returns it once it is on view, as it came up.
frmExitScreen& goToExitScreen(FakeSystem& system);
// The same, and the exit screen is then the active window.
frmExitScreen& goToActiveExitScreen(FakeSystem& system);

// Starts the program and returns the named window (frmMain, frmDisplay,
// frmAbout or frmExitScreen), loaded and hidden unless start-up showed it.
QWidget& loadWindow(FakeSystem& system, const QString& name);

// The key under which the update reminder keeps its date.
QString reminderKey();
// Stores the reminder's value: an int is a date that many days from
// `today`, a string a raw stored text; an invalid value stores nothing.
void storeReminder(FakeSettings& settings, const QVariant& stored, const QDate& today);
// The stored reminder date, read as the program reads it.
QDate storedReminderDate(const FakeSettings& settings, const QDate& today);

} // namespace cookiora::testing
