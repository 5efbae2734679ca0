// Opens a window and a modal message box; a timer tick ends the program while
// the box is open. Prints what ran so the test can tell.
#include "platform/MessageBox.h"
#include "platform/ProgramEnd.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [] {
        std::printf("tick\n");
        platform::EndProgram();
        std::printf("after end\n");
    });
    QTimer::singleShot(0, [&] {
        tick.start(50);
        platform::MsgBox(QStringLiteral("open while the tick ends the program"), platform::vbExclamation);
        std::printf("box closed\n");
    });
    app.exec();
    std::printf("event loop left\n");
    return 3;
}
