#include "form.h"

#include "form_registry.h"
#include "look.h"
#include "program.h"
#include "program_title.h"
#include "twips.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace cookiora {

namespace {

// Assistive technology sees a window as a desktop program's frame, and a
// dialog window as a dialog, not as a bare filler.
QAccessibleInterface* formAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("cookiora::Form") || !object->isWidgetType())
        return nullptr;
    auto* window = static_cast<QWidget*>(object);
    return new QAccessibleWidget(window, window->windowType() == Qt::Dialog ? QAccessible::Dialog
                                                                            : QAccessible::Window);
}

} // namespace

Form::Form(Program& owner) : QWidget(nullptr), program(owner) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(formAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setWindowTitle(windowCaption());
    setFont(verdana(8.25));
}

void Form::setFixedDesign(int clientWidthTwips, int clientHeightTwips, QMenuBar* menuBar) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(twips(clientWidthTwips), twips(clientHeightTwips));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (menuBar)
        layout->setMenuBar(menuBar);
    layout->addWidget(client_);
    layout->activate();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void Form::closeEvent(QCloseEvent* event) {
    // The registry hides and discards the window; Qt need not close it.
    event->ignore();
    program.forms().unload(*this);
}

} // namespace cookiora
