#include "app/settings_file_steps.h"

#include "app/window_placement.h"
#include "board/fare_board.h"
#include "board/look_settings.h"
#include "paths/file_locations.h"
#include "settings/settings_file_io.h"

#include <QGuiApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace app {
namespace {

void report(const SettingsFileWindows &windows, const settings::SettingsFailure &failure)
{
    const QString message = settings::settingsFailureMessage(failure);
    if (windows.showError)
        windows.showError(message);
    else
        showSettingsFileError(message);
}

void fitOperationPanel(settings::SettingsModel &model, QSize size)
{
    const settings::CtrlDataInfo &c = model.ctrlDataInfo();
    const QPoint fitted = insideTopLeftTwips({c.CtlLeft, c.CtlTop}, size);
    model.setValue(QStringLiteral("CtlLeft"), fitted.x());
    model.setValue(QStringLiteral("CtlTop"), fitted.y());
}

std::optional<settings::SettingsFailure> applyStored(board::FareBoard &board, settings::SettingsModel &model,
                                                    const settings::Settings &stored, const SettingsFileWindows &windows)
{
    settings::SettingsLoadHooks hooks = windows.load;
    hooks.showStoredLook = [&board](const settings::Settings &s) { board::showStoredLook(board, s); };
    // A panel brought back onto a screen is fitted onto it again once the
    // stored state (an open preview area, say) has given it its size.
    bool panelBroughtBack = false;
    if (windows.operationPanelSize)
        hooks.placeOperationPanel = [&](QPoint p) {
            const QPoint placed = reachableTopLeftTwips(p, windows.operationPanelSize());
            panelBroughtBack = placed != p;
            return placed;
        };
    hooks.placeBoard = [&board](QPoint p) { return reachableTopLeftTwips(p, board.size()); };
    hooks.setProp = [&] {
        if (panelBroughtBack)
            fitOperationPanel(model, windows.operationPanelSize());
        if (windows.operationPanelRestored)
            windows.operationPanelRestored({model.ctrlDataInfo().CtlLeft, model.ctrlDataInfo().CtlTop},
                                           panelBroughtBack);
        if (windows.load.setProp)
            windows.load.setProp();
    };
    return settings::applyStoredSettings(model, stored, hooks);
}

// The save at quit writes over the file that failed; a copy keeps what the
// user had.
QString keptCopyNote(const QString &path)
{
    QString error;
    if (const std::optional<QString> copy = settings::keepDamagedCopy(path, QDateTime::currentDateTime(), &error))
        return QStringLiteral("元の設定ファイルは %1 に残しました。").arg(QDir::toNativeSeparators(*copy));
    return QStringLiteral("元の設定ファイルのコピーを残せませんでした：%1").arg(error);
}

} // namespace

void LoadSettingsFile(board::FareBoard &board, settings::SettingsModel &model, const QString &path,
                      const SettingsFileWindows &windows, DamagedFile damaged)
{
    const settings::SettingsFileRead read = settings::readSettingsFile(path, model.settings());
    if (read.missing)
        return;
    std::optional<settings::SettingsFailure> failure;
    if (read.failure.code != 0)
        failure = read.failure;
    if (read.settings)
        if (std::optional<settings::SettingsFailure> refused = applyStored(board, model, *read.settings, windows)) {
            // A short file's note goes with the value that stopped the load.
            if (failure)
                refused->description += u'\n' + failure->description;
            failure = refused;
        }
    if (!failure)
        return;
    if (damaged == DamagedFile::Keep)
        failure->description += u'\n' + keptCopyNote(path);
    report(windows, *failure);
}

void LoadProgramSettings(board::FareBoard &board, settings::SettingsModel &model,
                         const paths::FileLocations &locations, const SettingsFileWindows &windows)
{
    // A save takes milliseconds; a temporary this old belongs to no save
    // still running, in this or any other program.
    settings::removeStaleSaveFiles(locations.settingsFile(), std::chrono::minutes(10), QDateTime::currentDateTime());
    const QString read = locations.settingsFileToRead();
    LoadSettingsFile(board, model, read, windows,
                     read == locations.settingsFile() ? DamagedFile::Keep : DamagedFile::Leave);
}

void SaveSettingsFile(settings::SettingsModel &model, const QString &path, const SettingsFileWindows &windows)
{
    // The per-user folder may not exist before the first save.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (const std::optional<settings::SettingsFailure> failure = settings::writeSettingsFile(path, model.settings()))
        report(windows, *failure);
}

void showSettingsFileError(const QString &message)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace app
