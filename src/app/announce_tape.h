#pragma once
// The announcement tape on the operation panel: the panel's tape hooks run
// the tape, the tape group's buttons run on the panel's grpM_Tape, and a
// record with Step 1 steps the board through the panel's own stepping.

#include "announce/tape.h"
#include "announce/tape_group.h"
#include "announce/voice_engine_starter.h"
#include "console/tape_hooks.h"

namespace console {
class FrmCtl;
}
namespace settings {
class SettingsModel;
}
namespace sound {
class SoundPlayer;
}

namespace app {

class AnnounceTape final : public console::TapeHooks {
public:
    // The sounds before the texts play on player.
    AnnounceTape(const settings::SettingsModel &model, sound::SoundPlayer &player);

    // Hooks the tape into panel (before its Form_Load) and its stepping.
    void attachTo(console::FrmCtl &panel);

    // Takes the group and starts the voice engine on a thread of its own;
    // the group becomes usable when the engine is ready.
    void InitTape(QGroupBox &grpM_Tape) override;
    bool TapeAvailable() const override { return tape_.TapeAvailable(); }
    void LoadTapeData(const QString &folder, int route) override;
    void ReleaseTape() override;

    announce::Tape &tape() { return tape_; }

private:
    announce::Tape tape_;
    announce::TapeGroup group_;
    announce::VoiceEngineStarter starter_;
    const QWidget *stopButton_ = nullptr; // the panel's ■, which ends a wait for the sound before a text
    bool released_ = false;
};

} // namespace app
