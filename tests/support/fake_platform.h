#pragma once

// Scripted stand-ins for the operating system, so that the tests decide the
// random values, the time, the user's answers, and see what the program did.

#include "app/program.h"
#include "platform/platform.h"

#include <QLabel>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <limits>

namespace cookiora::testing {

class FakeRandom final : public RandomSource {
public:
    void seedFromTimer() override { ++seeds; }
    // The scripted values in turn, then 0.
    float next() override { return values.isEmpty() ? 0.0f : values.takeFirst(); }

    QList<float> values;
    int seeds = 0;
};

// Time stands still until the program waits; a wait handles the pending
// events, runs onWait, and then moves time on to the wait's deadline unless
// onWait already moved it further.
class FakeClock final : public Clock {
public:
    double monotonicSeconds() override { return now; }
    void processEventsFor(double seconds) override;
    QDate today() override { return date; }

    double now = 1000.0;
    QDate date{2026, 12, 12};
    int waits = 0;
    // Runs at each wait, before time moves on.
    std::function<void()> onWait;
};

class FakeMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        QString text;
        MessageIcon icon;
        MessageButtons buttons;
        QWidget* owner;
    };
    MessageAnswer show(const QString& text, MessageIcon icon, MessageButtons buttons,
                       QWidget* owner = nullptr) override;

    QList<Shown> shown;
    // The user's answers in turn; Ok, or No for a question, when none is left.
    QList<MessageAnswer> answers;
};

class FakeProcess final : public ProcessControl {
public:
    void endProcess() override { ++ends; }
    int ends = 0;
};

class FakeLauncher final : public UrlLauncher {
public:
    void open(const QString& url) override { opened << url; }
    bool fits(const QString& url) const override { return url.size() <= longest; }
    QStringList opened;
    // The longest URL the fake opener takes whole.
    qsizetype longest = std::numeric_limits<qsizetype>::max();
};

// Values kept in memory; `failing` makes every read and write throw.
class FakeSettings final : public SettingsBackend {
public:
    QString read(const QString& application, const QString& section, const QString& name) override;
    void write(const QString& application, const QString& section, const QString& name,
               const QString& value) override;

    QMap<QString, QString> values; // "application/section/name" -> value
    bool failing = false;
    int writes = 0;
};

class FakeInstance final : public InstanceIndicator {
public:
    bool previousInstance() override { return running; }
    bool running = false;
};

// A whole fake platform and a program running on it; a test that needs the
// real clock names it.
template <class ClockKind = FakeClock> struct FakeSystemOn {
    FakeRandom random;
    ClockKind clock;
    FakeMessageBoxes messages;
    FakeProcess process;
    FakeLauncher launcher;
    FakeSettings settings;
    FakeInstance instance;
    Platform platform{random, clock, messages, process, launcher, settings, instance};
    Program program{platform};
};
using FakeSystem = FakeSystemOn<>;

// The control of the given object name in a window; the test stops if
// there is none.
template <class T = QWidget> T* child(QWidget& window, const char* name) {
    auto* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

// True when the text, set into the label, shows whole: it fits the label's
// layout with the font the label really uses, and no part of its text area
// lies beyond the container's edge.
bool textShowsWhole(QLabel& label, const QString& text);

// Deletes the windows that were unloaded.
void flushDeletes();

} // namespace cookiora::testing
