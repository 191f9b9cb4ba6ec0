#include "app/startup.h"

#include "board/fare_board.h"
#include "board/first_run_defaults.h"
#include "controls/chimei_ctl.h"
#include "paths/file_locations.h"
#include "settings/settings_model.h"
#include "settings/shipped_demo.h"
#include "sound/sound_player.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace app {

QString boardCaption()
{
    return QStringLiteral("ミルネ盤 - 型番:")
           + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void runStartup(board::FareBoard &board, settings::SettingsModel &model, const std::function<void()> &SetProp)
{
    sound::CloseAllSnd();
    board.ZeroFarePanels();
    board::FirstRunDefaults(board, model, SetProp);
    // Started from the desktop menu, an installed program finds no route file
    // in the user's home: it runs its shipped demo until the settings file,
    // read last, brings the user's own choices.
    if (const paths::FileLocations where = paths::programLocations(); where.isInstalled())
        model.setSettings(settings::withShippedDemo(model.settings(), where));
    board.setWindowTitle(boardCaption());
    // The options dialog is loaded here, hidden.
    // The operation panel is shown here, without owner, not modal.
    // The operation panel is raised to the top of the window order here.
    board.move(0, 0);
    // The operation panel moves to the bottom right corner of the screen here.
    board.ApplyShape();
    board.update();
    // The settings file is read and applied here; it may move both windows.
    board.show();
}

void runShutdown(board::FareBoard &board)
{
    // The stop-name line is cleared first, so that a running scroll stops
    // before the windows go.
    board.stopNameLine()->SetChimei(QString());
    board.DeleteRgn();
    sound::CloseAllSnd();
    // The voice engine is released and the settings file written here.
}

} // namespace app
