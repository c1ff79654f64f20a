#pragma once

#include "form_registry.h"
#include "platform/platform.h"

#include <map>
#include <memory>
#include <typeindex>

namespace cookiora {

// What the whole program shares: the platform and its windows.
class Program {
public:
    explicit Program(Platform& platform) : platform(platform), forms_(*this) {}

    Platform& platform;
    FormRegistry& forms() { return forms_; }

    void QuitProgram() { forms_.QuitProgram(); }

    // What a part of the program keeps for the whole run: one value of each
    // type, made on first use. The type belongs to that part; the program
    // holds the value without knowing it.
    template <class T> T& runState() {
        std::shared_ptr<void>& slot = runStates_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    // Made before the windows and gone after them.
    std::map<std::type_index, std::shared_ptr<void>> runStates_;
    FormRegistry forms_;
};

} // namespace cookiora
