#pragma once

// The two ways a handler treats a failure. No exception ever leaves a
// handler, so none crosses the Qt event loop.

#include <QtGlobal>
#include <exception>
#include <utility>

namespace cookiora {

// For handlers whose failures are ignored: the failing step is dropped
// silently and the handler goes on with its next step.
template <class Step> void ignoreFailure(Step&& step) noexcept {
    try {
        std::forward<Step>(step)();
    } catch (...) {
    }
}

// For handlers that trap nothing: the failure ends the handler, is written
// once to standard error, and the program keeps running.
template <class Body> void untrapped(const char* handler, Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& e) {
        qCritical("%s: %s", handler, e.what());
    } catch (...) {
        qCritical("%s: unexpected failure", handler);
    }
}

} // namespace cookiora
