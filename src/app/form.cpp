#include "form.h"

#include "form_registry.h"
#include "look.h"
#include "program.h"
#include "program_title.h"
#include "twips.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace cookiora {

namespace {

// Marks a window as one of the program's forms from the first moment on, so
// that it is known as one even while it is still being made.
constexpr char formMark[] = "cookioraForm";

// Assistive technology sees a window as a desktop program's frame, not as a
// bare filler; Qt itself makes a dialog box a dialog.
QAccessibleInterface* formAccessible(const QString&, QObject* object) {
    if (!object || !object->isWidgetType() || !static_cast<QWidget*>(object)->isWindow() ||
        qobject_cast<QDialog*>(object) || !object->property(formMark).toBool())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

} // namespace

Form::Form(QWidget& window, Program& owner) : program(owner), window_(window) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(formAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    window_.setProperty(formMark, true);
    window_.setWindowTitle(windowCaption());
    window_.setFont(designFont(8.25));
}

void Form::setFixedDesign(int clientWidthTwips, int clientHeightTwips, QMenuBar* menuBar) {
    window_.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    client_ = new QWidget(&window_);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(twips(clientWidthTwips), twips(clientHeightTwips));
    auto* layout = new QVBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (menuBar)
        layout->setMenuBar(menuBar);
    layout->addWidget(client_);
    layout->activate();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window_.size());
        frame.moveCenter(screen->availableGeometry().center());
        window_.move(frame.topLeft());
    }
}

void Form::unloadThroughRegistry() {
    program.forms().unload(*this);
}

} // namespace cookiora
