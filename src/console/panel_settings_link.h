#pragma once
// Ties the operation panel's own state to the settings model, both ways,
// through the settings binder: the two scroll bars (ScrollSpeed,
// ScrollWait), the late-night and preview switches (LateNightFare,
// PreviewOpen), the entry frame in view (KeypadIndex) and the window's place
// (CtlLeft, CtlTop, in twips). A value the model receives, from the settings
// file for example, shows on the panel and runs the control's handler as a
// user's change would; a change on the panel is written to the model at once.

#include "binding/setting_binder.h"

#include <QObject>

namespace settings {
class SettingsModel;
}

namespace console {

class FrmCtl;

class PanelSettingsLink : public QObject {
    Q_OBJECT
public:
    PanelSettingsLink(FrmCtl &panel, settings::SettingsModel &model);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveToModel();
    void writePosition();
    void writeOnceFramed();

    FrmCtl &panel_;
    settings::SettingsModel &model_;
    binding::SettingBinder binder_;
    // Set while the panel moves to the stored place, so the move is not
    // written back half done (left already new, top still old).
    bool placing_ = false;
    bool frameWatched_ = false;
};

} // namespace console
