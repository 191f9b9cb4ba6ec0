/*
 * Forwards to the one engine it owns and replaces that engine when a choice names one it does not
 * know. The first engine must not be null, as take() uses it at once.
 */
#include "announce/voice_engine_switch.h"

#include "announce/voice_adjust_dialog.h"

namespace announce {

VoiceEngineSwitch::VoiceEngineSwitch(std::unique_ptr<AdjustableVoiceEngine> first, QStringList engines, Make make)
    : engines_(std::move(engines)), make_(std::move(make))
{
    take(std::move(first));
}

VoiceEngineSwitch::~VoiceEngineSwitch() = default;

void VoiceEngineSwitch::take(std::unique_ptr<AdjustableVoiceEngine> engine)
{
    if (current_)
        current_->stop();
    current_ = std::move(engine);
    // The callback goes to every engine taken, so later changes of whichever is current reach this
    // object's own listener.
    current_->onUsableChanged([this] { notifyUsableChanged(); });
}

bool VoiceEngineSwitch::use(const VoiceChoice &choice)
{
    if (current_->engineNames().contains(choice.engine))
        return current_->use(choice);
    std::unique_ptr<AdjustableVoiceEngine> next = make_ ? make_(choice) : nullptr;
    if (!next)
        return false;
    // Read before take() deletes the old engine. The swap itself triggers no callback, so going
    // from an unusable engine to a usable one has to be reported here.
    const bool wasUsable = current_->usable();
    take(std::move(next));
    if (current_->usable() != wasUsable)
        notifyUsableChanged();
    return true;
}

void VoiceEngineSwitch::showAdjustDialog(QWidget *owner, const QString &title)
{
    VoiceAdjustDialog dialog(*this, owner);
    dialog.setWindowTitle(title);
    dialog.exec();
}

} // namespace announce
