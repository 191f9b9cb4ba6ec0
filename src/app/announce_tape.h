#pragma once
// The announcement tape on the operation panel: the panel's tape hooks run
// the tape, the tape group's buttons run on the panel's grpM_Tape, and a
// record with Step 1 steps the board through the panel's own stepping.

#include "announce/tape.h"
#include "announce/tape_group.h"
#include "announce/voice_engine_starter.h"
#include "announce/voice_engines.h"
#include "console/tape_hooks.h"
#include "timing/clock.h"

#include <QStringList>

#include <memory>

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
    // Creates the English voice, on a thread of its own; empty for
    // QtVoiceEngine::createEnglish.
    using CreateEnglish = announce::VoiceEngineStarter::Create;

    // The sounds before the texts and the Open JTalk voice play on player
    // and hold the panel on clock; its voices are looked for in voiceFolders
    // when the tape is first set up on the panel (InitTape), not here.
    AnnounceTape(const settings::SettingsModel &model, sound::SoundPlayer &player, const QStringList &voiceFolders,
                 timing::Clock &clock = timing::realClock(),
                 const QString &voiceSettings = announce::voiceSettingsPath(),
                 CreateEnglish createEnglish = {});

    // For a recording on clock: only the Open JTalk voice, which plays
    // through the mixer, and a press whose text is not rendered yet blocks
    // until it is, so that no frame of the recording passes meanwhile.
    static std::unique_ptr<AnnounceTape> forRecording(const settings::SettingsModel &model, sound::SoundPlayer &player,
                                                      const QStringList &voiceFolders, timing::VirtualClock &clock);

    // Hooks the tape into panel (before its Form_Load) and its stepping.
    void attachTo(console::FrmCtl &panel);

    // Takes the group and gives the tape its voice: the Open JTalk voice at
    // once where it is installed and chosen, otherwise Qt's engine, started
    // on a thread of its own (the group becomes usable when it is ready).
    // The English voice is one of Qt's (Open JTalk speaks only Japanese),
    // started the same way once a route with English is loaded.
    void InitTape(const console::TapeWidgets &widgets) override;
    bool TapeAvailable() const override { return tape_.TapeAvailable(); }
    void DisplayCleared(bool cleared) override { tape_.SetDisplayCleared(cleared); }
    void LoadTapeData(const QString &folder, int route) override;
    void ReleaseTape() override;

    announce::Tape &tape() { return tape_; }

private:
    AnnounceTape(const settings::SettingsModel &model, sound::SoundPlayer &player, const QStringList &voiceFolders,
                 timing::Clock &clock, announce::OpenJTalkEngine::Wait renderWait, const QString &voiceSettings,
                 bool openJTalkOnly, CreateEnglish createEnglish);
    void attachEngine(std::unique_ptr<announce::AdjustableVoiceEngine> engine);
    // Starts the English voice the first time a route with English
    // announcements is loaded, so a program whose routes have none never
    // asks the speech service for it.
    void startEnglishVoice();

    // Before the tape, which holds engines that use it.
    announce::VoiceEngines engines_;
    announce::Tape tape_;
    announce::TapeGroup group_;
    announce::VoiceEngineStarter starter_;
    bool openJTalkOnly_ = false;
    announce::VoiceEngineStarter englishStarter_;
    bool englishStarted_ = false;
    const QWidget *stopButton_ = nullptr; // the panel's ■, which ends a wait for the sound before a text
    CreateEnglish createEnglish_;
    bool released_ = false;
};

} // namespace app
