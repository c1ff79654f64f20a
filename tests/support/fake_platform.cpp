/*
 * Gives the platform doubles their behaviour: a clock that moves only when waited on, message
 * boxes answered from a script, and settings kept in a map that can be made to fail. Two helpers
 * for widget tests follow.
 */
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
    // Time never goes back: with now at 1000 and a 2-second wait, the deadline is 1002; if onWait
    // set now to 1005, it stays 1005.
    now = std::max(now, deadline);
}

MessageAnswer FakeMessageBoxes::show(const QString& text, MessageIcon icon, MessageButtons buttons,
                                     QWidget* owner) {
    shown.append({text, icon, buttons, owner});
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
    // The failure check comes before the count, so writes counts only values actually stored.
    if (failing)
        throw SettingsError("settings store unwritable");
    ++writes;
    values.insert(application + u'/' + section + u'/' + name, value);
}

bool textShowsWhole(QLabel& label, const QString& text) {
    label.setText(text);
    if (const QWidget* container = label.parentWidget()) {
        // The label's own rectangle clipped to the container, in the label's coordinates.
        const QRect seen =
            QRect(QPoint(), label.size()).intersected(container->rect().translated(-label.pos()));
        if (!seen.contains(label.contentsRect()))
            return false;
    }
    if (label.wordWrap())
        return label.heightForWidth(label.width()) <= label.height();
    const QSize needed = label.sizeHint();
    return needed.width() <= label.width() && needed.height() <= label.height();
}

// Runs pending deleteLater deletions at once, without an event loop.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace cookiora::testing
