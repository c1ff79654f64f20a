#include "fake_platform.h"

#include <QCoreApplication>
#include <QEvent>

namespace cookiora::testing {

void FakeClock::processEventsFor(double seconds) {
    ++waits;
    QCoreApplication::processEvents();
    if (onWait)
        onWait();
    now += seconds;
}

MessageAnswer FakeMessageBoxes::show(const QString& text, MessageIcon icon,
                                     MessageButtons buttons) {
    shown.append({text, icon, buttons});
    if (!answers.isEmpty())
        return answers.takeFirst();
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace cookiora::testing
