/*
 * Test helpers that drive the program through its form registry on a FakeSystem. The navigation
 * helpers start it by getting frmStartup and then frmMain, then reach a later window by clicking,
 * closing or getting it. The reminder helpers write and read a single composed key in the fake
 * settings, encoding and decoding the value the way the program does.
 */
#include "program_fixture.h"

#include "app/controls.h"
#include "app/settings_store.h"
#include "cookie/frm_display.h"
#include "cookie/frm_main.h"
#include "farewell/frm_exit_screen.h"
#include "startup/frm_startup.h"
#include "web/frm_about.h"
#include "web/update_reminder.h"

#include <QCoreApplication>
#include <QTest>

namespace cookiora::testing {

frmMain& startProgram(FakeSystem& system) {
    // Getting frmStartup loads it and so runs start-up. The cookie window is fetched only after
    // that, so it is the one start-up produced.
    system.program.forms().get<frmStartup>();
    return system.program.forms().get<frmMain>();
}

frmDisplay& goToFortuneWindow(FakeSystem& system, const char* cookie) {
    frmMain& main = startProgram(system);
    QTest::mouseClick(child<CookieButton>(main, cookie), Qt::LeftButton);
    return system.program.forms().get<frmDisplay>();
}

frmExitScreen& goToExitScreen(FakeSystem& system) {
    startProgram(system).close();
    // The exit screen shows once control is back in the event loop.
    QCoreApplication::processEvents();
    return system.program.forms().get<frmExitScreen>();
}

frmExitScreen& goToActiveExitScreen(FakeSystem& system) {
    frmExitScreen& screen = goToExitScreen(system);
    // activateWindow only asks for activation. The wait confirms it, and qFatal stops the run
    // rather than handing back an inactive screen.
    screen.activateWindow();
    if (!QTest::qWaitForWindowActive(&screen))
        qFatal("the exit screen did not become active");
    return screen;
}

QWidget& loadWindow(FakeSystem& system, const QString& name) {
    FormRegistry& forms = system.program.forms();
    frmMain& main = startProgram(system);
    // Any name other than these three, including an unknown one, returns the cookie window.
    if (name == u"frmDisplay")
        return forms.get<frmDisplay>();
    if (name == u"frmAbout")
        return forms.get<frmAbout>();
    if (name == u"frmExitScreen")
        return forms.get<frmExitScreen>();
    return main;
}

QString reminderKey() {
    // Application, section and the encoded "Duration" are joined with slashes, so writes and reads
    // go through this one key.
    return SettingsApplication() + u'/' + SettingsSection() + u'/' +
           EncodeSetting(QStringLiteral("Duration"));
}

void storeReminder(FakeSettings& settings, const QVariant& stored, const QDate& today) {
    // An Int becomes a date offset from today before encoding: 3 stores the text for today plus
    // three days. Any other valid value is stored as its string form, and an invalid QVariant
    // leaves the settings untouched.
    if (stored.typeId() == QMetaType::Int)
        settings.values[reminderKey()] =
            EncodeSetting(ReminderDateText(today.addDays(stored.toInt())));
    else if (stored.isValid())
        settings.values[reminderKey()] = EncodeSetting(stored.toString());
}

QDate storedReminderDate(const FakeSettings& settings, const QDate& today) {
    // A key that was never stored gives value() an empty QVariant, which is still decoded and
    // handed to ReminderDate along with today.
    return ReminderDate(DecodeSetting(settings.values.value(reminderKey())), today);
}

} // namespace cookiora::testing
