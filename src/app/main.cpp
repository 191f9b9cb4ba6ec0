// mirune: the fare board simulator. Creates the windows, wires them and runs
// the startup.
#include "app/app_icon.h"
#include "app/apply_options.h"
#include "app/first_paint_exit.h"
#include "app/startup.h"
#include "board/fare_board.h"
#include "helperlib/qt_translation.h"
#include "settings/settings_model.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mirune"));
    QApplication::setWindowIcon(app::appIcon());
    // Lets the desktop match the windows with the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(MIRUNE_APP_ID));
    helperlib::installQtJapanese(application);

    settings::SettingsModel model;
    board::FareBoard board;
    app::Backlight backlight;
    const auto setProp = [&] { app::SetProp(board, model, backlight); };
    // MIRUNE_EXIT_AFTER_SHOW=1 ends the program right after the board's first
    // paint; the startup benchmark times runs with it.
    if (qEnvironmentVariableIntValue("MIRUNE_EXIT_AFTER_SHOW") == 1)
        app::quitAfterFirstPaint(board);
    app::runStartup(board, model, setProp);
    // Until the operation panel brings its quit confirmation, the program ends
    // when the window system closes the board (its close shortcut, a logout).
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &board,
                     [&board] { app::runShutdown(board); });
    return application.exec();
}
