#pragma once

// Every window follows one rule: a reference to a window that does not exist
// creates it hidden and runs its load handler; hiding keeps it; unloading runs
// its unload handler and discards it; the next reference creates it anew.

#include "form.h"

#include <QObject>
#include <memory>
#include <typeindex>
#include <variant>
#include <vector>

namespace cookiora {

class Program;

class FormRegistry : public QObject {
    Q_OBJECT
public:
    explicit FormRegistry(Program& program) : program_(program) {}
    ~FormRegistry();
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;

    // The one window of kind F, created and loaded on first reference. An
    // object of kind WhileBuilt, when one is named, lives while the window is
    // built, and is gone before its load handler runs.
    template <class F, class WhileBuilt = std::monostate> F& get() {
        if (Form* form = find(typeid(F)))
            return static_cast<F&>(*form);
        F* form = [this] {
            [[maybe_unused]] const WhileBuilt whileBuilt;
            return new F(program_);
        }();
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

signals:
    // The window's unload handler is about to run.
    void unloading(cookiora::Form* form);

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
