#pragma once

#include <QCloseEvent>
#include <QWidget>

class QMenuBar;

namespace cookiora {

class Program;

// A window of the program, as the form registry knows it: created hidden by
// the registry, which runs Form_Load at once; unloading runs Form_Unload and
// discards it. The window itself is a Qt widget of the kind it needs, made
// through FormWindow below.
class Form {
public:
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    virtual void Form_Load() {}
    virtual void Form_Unload() {}

    // The window on the screen.
    QWidget& widget() const { return window_; }

protected:
    Form(QWidget& window, Program& program);

    // A fixed-size window with a close box only, centred on the screen, whose
    // client area (below any menu bar) has the given size in twips.
    void setFixedDesign(int clientWidthTwips, int clientHeightTwips, QMenuBar* menuBar = nullptr);
    // The area below the menu bar, parent of the window's controls.
    QWidget* client() const { return client_; }

    // Hands the window to the registry to be unloaded.
    void unloadThroughRegistry();

    Program& program;

private:
    QWidget& window_;
    QWidget* client_ = nullptr;
};

// A form on a Qt window class: FormWindow<QWidget> for the program's windows,
// FormWindow<QDialog> for a dialog box.
template <class QtBase> class FormWindow : public QtBase, public Form {
public:
    explicit FormWindow(Program& program) : QtBase(nullptr), Form(*this, program) {}

protected:
    // The close box unloads the window; the registry hides and discards it,
    // so Qt need not close it.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        unloadThroughRegistry();
    }
};

} // namespace cookiora
