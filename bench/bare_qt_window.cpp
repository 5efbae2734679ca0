// The smallest Qt 6 window programs, the peers for the main window's start-up
// and memory: an empty main window of the main window's size, or (with the
// argument "--label") the same window showing one line of text, which makes
// Qt load its font database as every window with text must.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <cstring>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(321, 460);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0)
        window.setCentralWidget(new QLabel(QStringLiteral("IP Address")));
    window.show();
    return app.exec();
}
