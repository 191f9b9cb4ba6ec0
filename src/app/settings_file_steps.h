#pragma once
// LoadSettingsFile and SaveSettingsFile: the settings file read as the last
// step of the start and written at the confirmed quit. The board's part of
// the load is handled here; what the operation panel and the options dialog
// do between the values comes in through SettingsFileWindows, so that no
// window includes another.

#include "settings/settings_load.h"

#include <QString>

#include <functional>

namespace board {
class FareBoard;
}
namespace paths {
class FileLocations;
}

namespace app {

struct SettingsFileWindows {
    // The backlight applied again, the plug-in loaded into the dialog, the
    // frame double-click and SetProp. showStoredLook and placeBoard are the
    // board's and filled in here; the board moves to its stored place just
    // before SetProp.
    settings::SettingsLoadHooks load;
    // The operation panel's size, for keeping its restored position within
    // reach; empty while there is no operation panel.
    std::function<QSize()> operationPanelSize;
    // The operation panel's position (twips) once the load has set it; a
    // decorated window may need a second move once its frame is known.
    // fitted: the stored position lay out of reach and was fitted onto a
    // screen.
    std::function<void(QPoint topLeftTwips, bool fitted)> operationPanelRestored;
    // The message box of a failure; the default is a modal box with OK.
    std::function<void(const QString &message)> showError;
};

// Whether a file that fails to load is copied aside first: the file the next
// save will replace is; one the program only reads (beside a read-only
// executable) stays as it is anyway.
enum class DamagedFile { Keep, Leave };

// Reads the file at path and applies it. A missing file changes nothing and
// says nothing; a file that ends inside its layout applies what it holds and
// leaves the rest as it is; a value that a control refuses stops the load
// there. Failures show "エラー Code:" with the number and the description,
// and say where the copy of the failed file was kept.
void LoadSettingsFile(board::FareBoard &board, settings::SettingsModel &model, const QString &path,
                      const SettingsFileWindows &windows, DamagedFile damaged = DamagedFile::Keep);

// The start's load: first the temporaries that killed saves left beside the
// settings file are removed, then the file to read (see
// FileLocations::settingsFileToRead) is loaded; only the file the next save
// replaces is copied aside when it fails.
void LoadProgramSettings(board::FareBoard &board, settings::SettingsModel &model,
                         const paths::FileLocations &locations, const SettingsFileWindows &windows);

// Writes the model, which holds every setting as it is in force (the board's
// panels and place included), to the file at path. A failure shows the
// message box and leaves any previous file as it was.
void SaveSettingsFile(settings::SettingsModel &model, const QString &path, const SettingsFileWindows &windows);

// The box a failure shows: only OK, titled with the application's name.
void showSettingsFileError(const QString &message);

} // namespace app
