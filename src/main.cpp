#include "startup/start_up.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    cookiora::StartUp startUp(argc, argv); // what comes before the application (startup/start_up.h)
    QApplication app(argc, argv);
    startUp.run();
    return QApplication::exec();
}
