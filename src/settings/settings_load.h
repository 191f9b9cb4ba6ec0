#pragma once
// Applying a decoded settings file, in the order the windows take the values
// on a load: the stored look of the board first, then the options dialog's
// pages, the operation panel's state, the board's position and last the
// dialog's settings applied to the board. Each value goes into the model as
// a user edit would, so its control shows it and runs its effects. The load
// stops at the first value the model refuses; what was applied before stays.

#include "settings_failure.h"
#include "settings_model.h"

#include <QPoint>

#include <functional>
#include <optional>

namespace settings {

// What the windows do between the values. Every hook may be left empty.
struct SettingsLoadHooks {
    // The stored panel digit settings are in the model; now every fare panel
    // takes the stored colours and turns blank, the clock panels take the
    // colours, the stop-name line its colours and prefix.
    std::function<void(const Settings &stored)> showStoredLook;
    // After the panel page: the current backlight mode applied again.
    std::function<void()> reapplyBacklight;
    // After the ticket-preview page: the plug-in loaded into the dialog.
    std::function<void()> setPlgin;
    // A stored window position (twips) to one where the window can be
    // reached on the screens there are now.
    std::function<QPoint(QPoint)> placeOperationPanel;
    std::function<QPoint(QPoint)> placeBoard;
    // The operation panel's frame double-click with the stored pad index.
    std::function<void(int keypadIndex)> keypadFrame;
    // The dialog's settings applied to the board.
    std::function<void()> setProp;
};

std::optional<SettingsFailure> applyStoredSettings(SettingsModel &model, const Settings &stored,
                                                   const SettingsLoadHooks &hooks);

// The setting at which applying stored would stop and why, or nothing when
// all of it would be taken; runs on a model of its own, without windows.
std::optional<SettingsFailure> firstRefusedSetting(const Settings &stored);

} // namespace settings
