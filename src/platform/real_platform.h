#pragma once

#include "desktop_launcher.h"
#include "instance_lock.h"
#include "platform.h"
#include "user_settings.h"

#include <QElapsedTimer>
#include <random>
#include <utility>

namespace cookiora {

class SystemRandom final : public RandomSource {
public:
    // Seeded from the clock from the very start: no fixed seed ever.
    SystemRandom() { seedFromTimer(); }
    void seedFromTimer() override;
    float next() override;

private:
    std::mt19937 engine_;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    double monotonicSeconds() override;
    void processEventsFor(double seconds) override;
    QDate today() override;

private:
    QElapsedTimer elapsed_;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    // Every box carries the given title.
    explicit QtMessageBoxes(QString title) : title_(std::move(title)) {}
    MessageAnswer show(const QString& text, MessageIcon icon, MessageButtons buttons,
                       QWidget* owner = nullptr) override;

private:
    QString title_;
};

class ImmediateExit final : public ProcessControl {
public:
    [[noreturn]] void endProcess() override;
};

// The platform of a real run: owns one of each piece.
class SystemPlatform {
public:
    // `title` is the title of every message box.
    explicit SystemPlatform(const QString& title) : messages_(title) {}
    Platform& platform() { return platform_; }

private:
    SystemRandom random_;
    SystemClock clock_;
    QtMessageBoxes messages_;
    ImmediateExit process_;
    DesktopLauncher launcher_;
    UserSettings settings_;
    InstanceLock instance_;
    Platform platform_{random_, clock_, messages_, process_, launcher_, settings_, instance_};
};

} // namespace cookiora
