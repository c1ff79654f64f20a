#pragma once

// The thin layer between the program and the operating system. The program
// receives one Platform at start; tests hand it fakes instead.

#include <QDate>
#include <QString>
#include <stdexcept>

class QWidget;

namespace cookiora {

// Random values for the fortune draw, the caption draw and the exit screen.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seedFromTimer() = 0;
    // A single-precision value with 0 <= r < 1.
    virtual float next() = 0;
};

// Time for the "Please Wait" animation and today's date.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds on a clock that never jumps (not the time of day), so a wait
    // that spans midnight or a clock change still lasts what it should.
    virtual double monotonicSeconds() = 0;
    // Processes window events, sleeping until one arrives or until at most
    // `seconds` have passed; returns early whenever an event was handled.
    virtual void processEventsFor(double seconds) = 0;
    virtual QDate today() = 0;
};

enum class MessageIcon { Information, Critical };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// Modal message boxes; the title is the program's title. A box raised by a
// window is owned by it, so the window manager keeps the box above it (a
// window kept on top included) and never stacks it out of reach.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MessageAnswer show(const QString& text, MessageIcon icon, MessageButtons buttons,
                               QWidget* owner = nullptr) = 0;
};

// Ending the process without running any further handler or destructor.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    virtual void endProcess() = 0;
};

// Hands a URL to the desktop to open in the default browser. Fire and
// forget: no result, no report, no wait.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual void open(const QString& url) = 0;
    // False when the URL is longer than the desktop's opener can take: such
    // a URL would be dropped on the way without a word.
    virtual bool fits(const QString& url) const = 0;
};

// The per-user store of text values by application, section and name.
// A missing value reads as the empty text; a store that cannot be read or
// written throws SettingsError.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    virtual QString read(const QString& application, const QString& section,
                         const QString& name) = 0;
    virtual void write(const QString& application, const QString& section, const QString& name,
                       const QString& value) = 0;
};

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Yes when another copy of the program already runs for this user.
class InstanceIndicator {
public:
    virtual ~InstanceIndicator() = default;
    virtual bool previousInstance() = 0;
};

struct Platform {
    RandomSource& random;
    Clock& clock;
    MessageBoxes& messages;
    ProcessControl& process;
    UrlLauncher& launcher;
    SettingsBackend& settings;
    InstanceIndicator& instance;
};

} // namespace cookiora
