#include "main_window/frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The tech-support browser shares GL contexts; this must be set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    frmMain form;
    form.Show();
    return app.exec();
}
