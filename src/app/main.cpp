// mirune: the fare board simulator. Creates the windows, wires them and runs
// the startup.
#include "app/announce_tape.h"
#include "app/app_icon.h"
#include "app/apply_options.h"
#include "app/board_view_adapter.h"
#include "app/command_line.h"
#include "app/display_failure.h"
#include "app/english_names_file.h"
#include "app/first_paint_exit.h"
#include "app/fontconfig_preload.h"
#include "app/live_recording.h"
#include "app/options_on_demand.h"
#include "app/quit_on_close.h"
#include "app/quit_saving.h"
#include "app/settings_file_wiring.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "app/ticket_preview.h"
#include "board/board_settings_link.h"
#include "board/fare_board.h"
#include "console/frm_ctl.h"
#include "helperlib/qt_translation.h"
#include "helperlib/japanese_fonts.h"
#include "paths/file_locations.h"
#include "settings/settings_model.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"

#include <QApplication>
#include <QStandardPaths>

#include <optional>

int main(int argc, char **argv)
{
    if (const std::optional<int> exitCode = app::readCommandLine(argc, argv))
        return *exitCode;
    app::FontconfigPreload fontconfig;
    std::optional<app::NoDisplayExit> noDisplay(std::in_place);
    QApplication application(argc, argv);
    noDisplay.reset();
    QApplication::setApplicationName(QStringLiteral("mirune"));
    QApplication::setWindowIcon(app::appIcon());
    // Lets the desktop match the windows with the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(MIRUNE_APP_ID));
    helperlib::installQtJapanese(application);
    // Controls that set no face of their own write in the panel's UI face.
    // Left to Qt's default family, each of their fonts would first be matched
    // through the system's list of fallbacks, a tenth of the start.
    fontconfig.wait();
    QFont uiFont = QApplication::font();
    uiFont.setFamilies({helperlib::japaneseFamily(helperlib::JapaneseFace::UIGothic)});
    QApplication::setFont(uiFont);
    const paths::FileLocations locations = paths::programLocations();
    const QString settingsFile = locations.settingsFile();
    // A second start on the same settings file shows the first one's windows
    // and ends, before it opens any of its own.
    app::SingleInstance instance(app::instanceSocketName(
        settingsFile, QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)));
    if (instance.handedOver())
        return 0;

    settings::SettingsModel model;
    // The one sound player of the run, on the system's sound device (opened
    // with the first sound); it outlives every window that plays on it.
    sound::SoundPlayer player(std::make_unique<sound::SdlAudioOutput>());
    board::FareBoard board;
    board::BoardSettingsLink boardSettings(board, model);
    app::BoardViewAdapter boardView(board);
    app::AnnounceTape tape(model, player, paths::voiceFolders(paths::programLocations()));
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
    // The options dialog is built when it first opens; its OK applies the
    // options to the board and the backlight.
    app::OptionsOnDemand options(model, panel, setProp);
    const app::SettingsFileWindows settingsWindows = app::settingsFileWindows(panel, model, backlight, setProp);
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
    // A confirmed quit keeps the settings, and so do the ends that leave no
    // room to ask: SIGTERM, Ctrl-C and the session's logout. A run that ends
    // otherwise loses its changes.
    app::QuitSaving quit(model, settingsFile, settingsWindows, shutdown, application);
    panel.setShutdown([&quit] { quit.confirmed(); });
    QObject::connect(&instance, &app::SingleInstance::activationRequested, &board,
                     [&] { app::showInFront({&board, &panel}); });
    // Closing the board through the window manager asks as the panel does.
    app::closeThrough(board, panel);
    QObject::connect(&panel, &console::FrmCtl::settingsRequested, &panel, [&options] { options.open(); });
    app::runStartup(board, panel, player, model, setProp, [&] {
        app::LoadProgramSettings(board, model, locations, settingsWindows);
        app::loadEnglishNamesFile(model, locations.settingsFileToRead());
    });
    // Without a settings file the plug-in of the settings in force (an
    // installed program's shipped demo chooses one) reaches the operation
    // panel all the same; doing it again after a settings load changes nothing.
    app::showPluginOnPanel(panel, model.seiriPrevInfo().SeiriPlgPath);
    // A session that ends without the quit question still closes the sound.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &board, shutdown);
    // A quit during the start (a signal, or the panel closed while the load's
    // message box waited) ran before the event loop, which exit() cannot end.
    if (quit.done())
        return 0;
    return application.exec();
}
