#include "fake_platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

namespace cookiora::testing {

void FakeClock::processEventsFor(double seconds) {
    // Like the real loop, a wait returns by its deadline; time that passed
    // meanwhile (a modal box, say) counts towards it.
    const double deadline = now + seconds;
    ++waits;
    QCoreApplication::processEvents();
    if (onWait)
        onWait();
    now = std::max(now, deadline);
}

MessageAnswer FakeMessageBoxes::show(const QString& text, MessageIcon icon,
                                     MessageButtons buttons) {
    shown.append({text, icon, buttons});
    if (!answers.isEmpty())
        return answers.takeFirst();
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

QString FakeSettings::read(const QString& application, const QString& section,
                           const QString& name) {
    if (failing)
        throw SettingsError("settings store unreadable");
    return values.value(application + u'/' + section + u'/' + name);
}

void FakeSettings::write(const QString& application, const QString& section, const QString& name,
                         const QString& value) {
    if (failing)
        throw SettingsError("settings store unwritable");
    ++writes;
    values.insert(application + u'/' + section + u'/' + name, value);
}

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace cookiora::testing
