#include "app/settings_file_steps.h"

#include "app/window_placement.h"
#include "board/fare_board.h"
#include "board/look_settings.h"
#include "settings/settings_file_io.h"

#include <QGuiApplication>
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

} // namespace

void LoadSettingsFile(board::FareBoard &board, settings::SettingsModel &model, const QString &path,
                      const SettingsFileWindows &windows)
{
    const settings::SettingsFileRead read = settings::readSettingsFile(path);
    if (read.missing)
        return;
    if (!read.settings) {
        report(windows, read.failure);
        return;
    }
    settings::SettingsLoadHooks hooks = windows.load;
    hooks.showStoredLook = [&board](const settings::Settings &stored) { board::showStoredLook(board, stored); };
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
    if (const std::optional<settings::SettingsFailure> failure = settings::applyStoredSettings(model, *read.settings, hooks))
        report(windows, *failure);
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
