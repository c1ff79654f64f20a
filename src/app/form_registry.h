#pragma once

// Every window follows one rule: a reference to a window that does not exist
// creates it hidden and runs its load handler; hiding keeps it; unloading runs
// its unload handler and discards it; the next reference creates it anew.

#include "form.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace cookiora {

class Program;

class FormRegistry {
public:
    explicit FormRegistry(Program& program) : program_(program) {}
    ~FormRegistry();
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;

    // The one window of kind F, created and loaded on first reference.
    template <class F> F& get() {
        if (Form* form = find(typeid(F)))
            return static_cast<F&>(*form);
        F* form = new F(program_);
        adopt(typeid(F), form);
        form->Form_Load();
        return *form;
    }

    template <class F> bool isLoaded() const { return find(typeid(F)) != nullptr; }

    // Runs the window's unload handler, then hides and discards it. Unloading
    // a window that is already being unloaded has no effect.
    void unload(Form& form);

    // The loaded windows, in the order they were loaded.
    std::vector<Form*> loadedForms() const;

    // Unloads every loaded window in load order, each unload handler running
    // once, then ends the process. A call made from an unload handler during
    // the walk returns at once; the walk it is part of ends the process.
    void QuitProgram();

    // True from the start of QuitProgram on.
    bool isQuitting() const { return quitting_; }

    // When set, called just before each unload handler runs (the tests
    // record the order of the handlers with it).
    std::function<void(Form&)> beforeUnload;

private:
    struct LaterDelete {
        void operator()(Form* form) const;
    };
    struct Entry {
        std::type_index kind;
        std::unique_ptr<Form, LaterDelete> form;
        bool unloading = false;
    };

    Form* find(const std::type_index& kind) const;
    void adopt(const std::type_index& kind, Form* form);

    Program& program_;
    std::vector<Entry> loaded_;
    bool quitting_ = false;
};

} // namespace cookiora
