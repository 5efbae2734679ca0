// The smallest Qt 6 window program: one empty main window with a title, of
// the main window's size. Start-up and memory of Zendrik are measured against it.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(321, 460);
    window.show();
    return app.exec();
}
