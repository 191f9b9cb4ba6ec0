// mirune: the fare board simulator. Creates the windows, wires them and runs
// the startup.
#include "app/announce_tape.h"
#include "app/app_icon.h"
#include "app/apply_options.h"
#include "app/board_view_adapter.h"
#include "app/first_paint_exit.h"
#include "app/live_recording.h"
#include "app/quit_on_close.h"
#include "app/settings_file_wiring.h"
#include "app/startup.h"
#include "app/ticket_preview.h"
#include "board/fare_board.h"
#include "console/frm_ctl.h"
#include "helperlib/qt_translation.h"
#include "options/options_dialog.h"
#include "paths/file_locations.h"
#include "settings/settings_model.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"

#include <QApplication>
#include <QWindow>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mirune"));
    QApplication::setWindowIcon(app::appIcon());
    // Lets the desktop match the windows with the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(MIRUNE_APP_ID));
    helperlib::installQtJapanese(application);

    settings::SettingsModel model;
    // The one sound player of the run, on the system's sound device (opened
    // with the first sound); it outlives every window that plays on it.
    sound::SoundPlayer player(std::make_unique<sound::SdlAudioOutput>());
    board::FareBoard board;
    app::BoardViewAdapter boardView(board);
    app::AnnounceTape tape(model, player);
    console::FrmCtl panel(model, boardView, player);
    // A run that ends at its first paint (the startup benchmark) would only
    // wait at its end for the voice engine, which takes seconds to start.
    if (qEnvironmentVariableIntValue("MIRUNE_EXIT_AFTER_SHOW") != 1)
        tape.attachTo(panel);
    board.setOperationPanel(&panel);
    panel.setPreviewDrawer(app::drawTicketPreview);
    app::Backlight backlight;
    backlight.mode = [&panel] { return panel.backlightMode(); };
    backlight.apply = [&panel](int mode) { panel.Option4_Click(mode); };
    const auto setProp = [&] { app::SetProp(board, model, backlight); };
    // The options dialog lives hidden for the whole run; its OK applies the
    // options to the board and the backlight.
    options::OptionsDialog optionsDialog(model);
    QObject::connect(&optionsDialog, &options::OptionsDialog::applied, &board, setProp);
    const QString settingsFile = paths::programLocations().settingsFile();
    const app::SettingsFileWindows settingsWindows = app::settingsFileWindows(panel, optionsDialog, model, backlight);
    // Page 5's SetPlgin fills the operation panel's company list and sizes
    // its preview to the ticket.
    optionsDialog.setCompanyList(panel.companyList());
    QObject::connect(&optionsDialog, &options::OptionsDialog::previewSizeRequested, panel.previewBox(),
                     [&panel](QSize size) { panel.previewBox()->resize(size); });
    // MIRUNE_EXIT_AFTER_SHOW=1 ends the program right after the board's first
    // paint; the startup benchmark times runs with it.
    if (qEnvironmentVariableIntValue("MIRUNE_EXIT_AFTER_SHOW") == 1)
        app::quitAfterFirstPaint(board);

    // Ctrl+R on either window records the board; a recording still running
    // when the program ends is finished first.
    app::LiveRecording recording(board, panel, player);
    bool shutDown = false;
    const auto shutdown = [&] {
        if (!shutDown) {
            recording.finish();
            app::runShutdown(board, panel, player);
        }
        shutDown = true;
    };
    // Only a confirmed quit keeps the settings; a run that ends otherwise
    // loses its changes.
    panel.setShutdown([&] {
        shutdown();
        app::SaveSettingsFile(board, model, settingsFile, settingsWindows);
    });
    // Closing the board through the window manager asks as the panel does.
    app::closeThrough(board, panel);
    // "設定..." shows the options dialog modally. It belongs to the panel's
    // window, so it takes no task bar entry of its own, without being a child
    // widget that the panel's disabling would reach.
    QObject::connect(&panel, &console::FrmCtl::settingsRequested, &optionsDialog, [&optionsDialog, &panel] {
        optionsDialog.winId();
        optionsDialog.windowHandle()->setTransientParent(panel.windowHandle());
        optionsDialog.exec();
    });
    app::runStartup(board, panel, player, model, [&optionsDialog] { optionsDialog.SetProp(); },
                    [&] { app::LoadSettingsFile(board, model, settingsFile, settingsWindows); });
    // Without a settings file the plug-in of the settings in force (an
    // installed program's shipped demo chooses one) is loaded all the same;
    // loading it again after a settings load changes nothing.
    optionsDialog.SetPlgin(model.seiriPrevInfo().SeiriPlgPath);
    // A session that ends without the quit question still closes the sound.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &board, shutdown);
    return application.exec();
}
