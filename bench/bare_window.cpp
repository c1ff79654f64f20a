// The floor for a Qt 6 Widgets program: one empty window with a title, as
// the bench starts it beside Cookiora and xcowsay.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(438, 317);
    window.show();
    return QApplication::exec();
}
