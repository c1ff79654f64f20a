#pragma once

#include <QWidget>

class QMenuBar;

namespace cookiora {

class Program;

// A window of the program. It is created hidden by the form registry, which
// runs Form_Load at once; unloading runs Form_Unload and discards it.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(Program& program);

    virtual void Form_Load() {}
    virtual void Form_Unload() {}

signals:
    // The registry is about to run this window's unload handler.
    void unloading();

protected:
    // A fixed-size window with a close box only, centred on the screen, whose
    // client area (below any menu bar) has the given size in twips.
    void setFixedDesign(int clientWidthTwips, int clientHeightTwips, QMenuBar* menuBar = nullptr);
    // The area below the menu bar, parent of the window's controls.
    QWidget* client() const { return client_; }

    // The close box unloads the window.
    void closeEvent(QCloseEvent* event) override;

    Program& program;

private:
    QWidget* client_ = nullptr;
};

} // namespace cookiora
