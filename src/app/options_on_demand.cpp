/*
 * Builds the options dialog on first use, wires it to the panel once and keeps it for later
 * openings. Opening goes through the same accessor, then ties the two native windows together
 * before the modal loop starts.
 */
#include "app/options_on_demand.h"

#include "app/modal_unminimise.h"
#include "console/frm_ctl.h"
#include "console/preview_box.h"
#include "options/options_dialog.h"

#include <QWindow>

namespace app {

OptionsOnDemand::OptionsOnDemand(settings::SettingsModel &model, console::FrmCtl &panel, std::function<void()> setProp)
    : model_(model), panel_(panel), setProp_(std::move(setProp))
{
}

// Defined here because destroying the unique_ptr needs the complete OptionsDialog type.
OptionsOnDemand::~OptionsOnDemand() = default;

options::OptionsDialog &OptionsOnDemand::dialog()
{
    if (dialog_)
        return *dialog_;
    dialog_ = std::make_unique<options::OptionsDialog>(model_);
    QObject::connect(dialog_.get(), &options::OptionsDialog::applied, dialog_.get(), [this] { setProp_(); });
    dialog_->setCompanyList(panel_.companyList());
    undoMinimiseWhileShown(*dialog_, panel_);
    QObject::connect(dialog_.get(), &options::OptionsDialog::previewSizeRequested, panel_.previewBox(),
                     [this](QSize size) { panel_.previewBox()->setTicketSize(size); });
    return *dialog_;
}

void OptionsOnDemand::open()
{
    options::OptionsDialog &shown = dialog();
    // Creates the native window; before that windowHandle() is null.
    shown.winId();
    shown.windowHandle()->setTransientParent(panel_.windowHandle());
    shown.exec();
}

} // namespace app
