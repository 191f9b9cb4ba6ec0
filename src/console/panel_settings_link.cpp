#include "console/panel_settings_link.h"

#include "console/frm_ctl.h"
#include "console/panel_layout.h"
#include "settings/settings_model.h"

#include <QEvent>
#include <QTimer>

namespace console {

namespace {

constexpr binding::Row kRows[] = {
    {"HScroll1_0", "ScrollSpeed"},
    {"HScroll1_1", "ScrollWait"},
    {"Check2", "LateNightFare"},
    {"Check4", "PreviewOpen"},
};

} // namespace

PanelSettingsLink::PanelSettingsLink(FrmCtl &panel, settings::SettingsModel &model)
    : QObject(&panel), panel_(panel), model_(model), binder_(model, panel)
{
    QString error;
    if (!binder_.bind(kRows, &error))
        qFatal("operation panel: %s", qPrintable(error));
    binder_.bindCustom("KeypadIndex", [this](const QVariant &index) {
        if (index.toInt() != panel_.KeypadIndex())
            panel_.Frame1_DblClick(index.toInt());
    });
    connect(&panel_, &FrmCtl::keypadIndexChanged, this,
            [this](int index) { model_.setValue(QStringLiteral("KeypadIndex"), index); });
    binder_.bindCustom("CtlLeft", [this](const QVariant &) { moveToModel(); });
    binder_.bindCustom("CtlTop", [this](const QVariant &) { moveToModel(); });
    panel_.installEventFilter(this);
}

void PanelSettingsLink::moveToModel()
{
    const settings::CtrlDataInfo &c = model_.ctrlDataInfo();
    const QPoint place(twips::toPixels(c.CtlLeft), twips::toPixels(c.CtlTop));
    if (panel_.userPosition() == place)
        return;
    placing_ = true;
    panel_.placeAt(place);
    placing_ = false;
}

bool PanelSettingsLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &panel_ && event->type() == QEvent::Move && !placing_)
        writePosition();
    if (watched == &panel_ && event->type() == QEvent::Show && !frameWatched_)
        writeOnceFramed();
    return QObject::eventFilter(watched, event);
}

// Until the window manager has framed the panel, its place is that of its
// inside; the frame's arrival changes the place without a move, so it is
// written again then. Checked every 50 ms for up to 10 s: a loaded machine
// may take seconds to frame a window.
void PanelSettingsLink::writeOnceFramed()
{
    frameWatched_ = true;
    auto *timer = new QTimer(this);
    QObject::connect(timer, &QTimer::timeout, this, [this, timer, tries = 0]() mutable {
        const bool framed = panel_.frameGeometry().topLeft() != panel_.geometry().topLeft();
        if (framed)
            writePosition();
        if (framed || ++tries > 200)
            timer->deleteLater();
    });
    timer->start(50);
}

void PanelSettingsLink::writePosition()
{
    settings::CtrlDataInfo next = model_.ctrlDataInfo();
    // A move aside for the preview is the panel's own, not the user's.
    const QPoint place = panel_.userPosition();
    next.CtlLeft = place.x() * twips::TwipsPerPixel;
    next.CtlTop = place.y() * twips::TwipsPerPixel;
    model_.setCtrlDataInfo(next);
}

} // namespace console
