#pragma once
// The options dialog, built when "設定..." first opens it. Every option it
// edits lives in the settings model and the dialog is built from the model,
// so nothing needs it earlier; made at the start, it took a tenth of the
// start, and most of it with long texts.

#include <functional>
#include <memory>

namespace console {
class FrmCtl;
}
namespace options {
class OptionsDialog;
}
namespace settings {
class SettingsModel;
}

namespace app {

class OptionsOnDemand {
public:
    // setProp applies the options to the board; the dialog's OK runs it.
    OptionsOnDemand(settings::SettingsModel &model, console::FrmCtl &panel, std::function<void()> setProp);
    ~OptionsOnDemand();
    OptionsOnDemand(const OptionsOnDemand &) = delete;
    OptionsOnDemand &operator=(const OptionsOnDemand &) = delete;

    // The dialog, built on the first call. Its page 5 fills the operation
    // panel's company list and sizes its preview when a plug-in is chosen.
    options::OptionsDialog &dialog();
    bool isBuilt() const { return dialog_ != nullptr; }
    // Shows the dialog modally. It belongs to the panel's window, so it takes
    // no task bar entry of its own, without being a child widget that the
    // panel's disabling would reach.
    void open();

private:
    settings::SettingsModel &model_;
    console::FrmCtl &panel_;
    std::function<void()> setProp_;
    std::unique_ptr<options::OptionsDialog> dialog_;
};

} // namespace app
