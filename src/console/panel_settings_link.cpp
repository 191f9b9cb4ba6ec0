#include "console/panel_settings_link.h"

#include "console/frm_ctl.h"
#include "console/panel_layout.h"
#include "settings/settings_model.h"

#include <QAbstractButton>
#include <QEvent>
#include <QScrollBar>

namespace console {

namespace {

template <class W>
W &control(FrmCtl &panel, const char *name)
{
    W *widget = panel.findChild<W *>(QLatin1String(name));
    Q_ASSERT(widget);
    return *widget;
}

void setChecked(QAbstractButton &button, settings::Check check)
{
    const bool on = check == settings::CheckOn;
    if (button.isChecked() != on)
        button.setChecked(on);
}

settings::Check checkOf(bool on)
{
    return on ? settings::CheckOn : settings::CheckOff;
}

} // namespace

PanelSettingsLink::PanelSettingsLink(FrmCtl &panel, settings::SettingsModel &model)
    : QObject(&panel), panel_(panel), model_(model)
{
    showModel();
    connect(&model_, &settings::SettingsModel::ctrlDataInfoChanged, this, &PanelSettingsLink::showModel);
    connect(&control<QScrollBar>(panel_, "HScroll1_0"), &QScrollBar::valueChanged, this,
            [this](int value) { model_.setValue(QStringLiteral("ScrollSpeed"), value); });
    connect(&control<QScrollBar>(panel_, "HScroll1_1"), &QScrollBar::valueChanged, this,
            [this](int value) { model_.setValue(QStringLiteral("ScrollWait"), value); });
    connect(&control<QAbstractButton>(panel_, "Check2"), &QAbstractButton::toggled, this,
            [this](bool on) { model_.setValue(QStringLiteral("LateNightFare"), int(checkOf(on))); });
    connect(&control<QAbstractButton>(panel_, "Check4"), &QAbstractButton::toggled, this,
            [this](bool on) { model_.setValue(QStringLiteral("PreviewOpen"), int(checkOf(on))); });
    connect(&panel_, &FrmCtl::keypadIndexChanged, this,
            [this](int index) { model_.setValue(QStringLiteral("KeypadIndex"), index); });
    panel_.installEventFilter(this);
}

void PanelSettingsLink::showModel()
{
    const settings::CtrlDataInfo &c = model_.ctrlDataInfo();
    // Setting a scroll bar to the value it has emits nothing, so the handler
    // runs only on a real change.
    control<QScrollBar>(panel_, "HScroll1_0").setValue(c.ScrollSpeed);
    control<QScrollBar>(panel_, "HScroll1_1").setValue(c.ScrollWait);
    setChecked(control<QAbstractButton>(panel_, "Check2"), c.LateNightFare);
    setChecked(control<QAbstractButton>(panel_, "Check4"), c.PreviewOpen);
    if (c.KeypadIndex != panel_.KeypadIndex())
        panel_.Frame1_DblClick(c.KeypadIndex);
    const QPoint place(layout::toPixels(c.CtlLeft), layout::toPixels(c.CtlTop));
    if (panel_.pos() != place)
        panel_.move(place);
}

bool PanelSettingsLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &panel_ && event->type() == QEvent::Move)
        writePosition();
    return QObject::eventFilter(watched, event);
}

void PanelSettingsLink::writePosition()
{
    settings::CtrlDataInfo next = model_.ctrlDataInfo();
    next.CtlLeft = panel_.pos().x() * layout::TwipsPerPixel;
    next.CtlTop = panel_.pos().y() * layout::TwipsPerPixel;
    model_.setCtrlDataInfo(next);
}

} // namespace console
