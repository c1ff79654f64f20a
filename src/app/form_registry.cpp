#include "form_registry.h"

#include "failure_kinds.h"
#include "platform/platform.h"
#include "program.h"

#include <algorithm>

namespace cookiora {

void FormRegistry::LaterDelete::operator()(Form* form) const {
    // A window is often unloaded from one of its own handlers, which is still
    // running: delete it once control is back in the event loop.
    form->widget().deleteLater();
}

FormRegistry::~FormRegistry() {
    for (Entry& entry : loaded_)
        delete entry.form.release();
}

Form* FormRegistry::find(const std::type_index& kind) const {
    for (const Entry& entry : loaded_)
        if (entry.kind == kind && !entry.unloading)
            return entry.form.get();
    return nullptr;
}

void FormRegistry::adopt(const std::type_index& kind, Form* form) {
    loaded_.push_back(Entry{kind, std::unique_ptr<Form, LaterDelete>(form)});
}

void FormRegistry::unload(Form& form) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(),
                           [&](const Entry& entry) { return entry.form.get() == &form; });
    if (it == loaded_.end() || it->unloading)
        return;
    it->unloading = true;
    if (beforeUnload)
        beforeUnload(form);
    form.Form_Unload();
    form.widget().hide();
    // The handler may have loaded other windows: look the entry up again.
    loaded_.erase(std::find_if(loaded_.begin(), loaded_.end(),
                               [&](const Entry& entry) { return entry.form.get() == &form; }));
}

std::vector<Form*> FormRegistry::loadedForms() const {
    std::vector<Form*> forms;
    for (const Entry& entry : loaded_)
        forms.push_back(entry.form.get());
    return forms;
}

void FormRegistry::QuitProgram() {
    if (quitting_)
        return;
    quitting_ = true;
    for (;;) {
        auto next = std::find_if(loaded_.begin(), loaded_.end(),
                                 [](const Entry& entry) { return !entry.unloading; });
        if (next == loaded_.end())
            break;
        ignoreFailure([&] { unload(*next->form); });
    }
    program_.platform.process.endProcess();
}

} // namespace cookiora
