// mirune: the fare board simulator. Creates the windows, wires them and runs
// the startup.
#include "app/app_icon.h"
#include "app/first_paint_exit.h"
#include "app/startup.h"
#include "board/fare_board.h"
#include "helperlib/qt_translation.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mirune"));
    QApplication::setWindowIcon(app::appIcon());
    helperlib::installQtJapanese(application);

    board::FareBoard board;
    // MIRUNE_EXIT_AFTER_SHOW=1 ends the program right after the board's first
    // paint; the startup benchmark times runs with it.
    if (qEnvironmentVariableIntValue("MIRUNE_EXIT_AFTER_SHOW") == 1)
        app::quitAfterFirstPaint(board);
    app::runStartup(board);
    // Until the operation panel brings its quit confirmation, the program ends
    // when the window system closes the board (its close shortcut, a logout).
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &board,
                     [&board] { app::runShutdown(board); });
    return application.exec();
}
