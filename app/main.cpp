/*
 * Creates the application, shows the main window and runs events until quit.
 */
#include "main_window/frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    frmMain form;
    form.Show();
    return app.exec();
}
