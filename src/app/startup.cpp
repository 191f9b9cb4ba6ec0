#include "app/startup.h"

#include "board/fare_board.h"
#include "board/first_run_defaults.h"
#include "console/frm_ctl.h"
#include "console/tape_hooks.h"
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

void runStartup(board::FareBoard &board, console::FrmCtl &panel, sound::SoundPlayer &player,
                settings::SettingsModel &model,
                const std::function<void()> &SetProp, const std::function<void()> &LoadSettingsFile)
{
    player.CloseAllSnd();
    board.ZeroFarePanels();
    // The first-run defaults reach the operation panel's backlight, which
    // loads the panel first: its load sets the board's caption.
    panel.Form_Load();
    board::FirstRunDefaults(board, model, SetProp);
    // Started from the desktop menu, an installed program finds no route file
    // in the user's home: it runs its shipped demo until the settings file,
    // read last, brings the user's own choices.
    if (const paths::FileLocations where = paths::programLocations(); where.isInstalled())
        model.setSettings(settings::withShippedDemo(model.settings(), where));
    // The options dialog is not made here: it is built when it first opens.
    panel.show();
    panel.raise();
    board.move(0, 0);
    panel.placeAtBottomRight();
    board.ApplyShape();
    board.update();
    // It may move both windows.
    LoadSettingsFile();
    board.show();
}

void runShutdown(board::FareBoard &board, console::FrmCtl &panel, sound::SoundPlayer &player)
{
    // The stop-name line is cleared first, so that a running scroll stops
    // before the windows go.
    board.ClearStopName();
    board.DeleteRgn();
    player.CloseAllSnd();
    panel.tapeHooks().ReleaseTape();
    // A confirmed quit writes the settings file after this.
}

} // namespace app
