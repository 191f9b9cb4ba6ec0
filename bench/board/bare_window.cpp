// The yardstick of the startup benchmark: the smallest Qt widgets program
// that shows a window of the board's size, started and ended the same way.
#include "app/first_paint_exit.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(599, 410);
    if (qEnvironmentVariableIntValue("MIRUNE_EXIT_AFTER_SHOW") == 1)
        app::quitAfterFirstPaint(window);
    window.show();
    return application.exec();
}
