#pragma once
// The voice engines of this machine and which one speaks: the Open JTalk
// voice where its program, dictionary and a voice are installed, unless the
// user chose one of Qt's engines in "音声の調節"; Qt TextToSpeech
// (speech-dispatcher on Linux) otherwise.

#include "announce/open_jtalk_engine.h"
#include "announce/voice_engine_switch.h"

#include <functional>
#include <optional>

namespace announce {

// Used on the thread that made it.
class VoiceEngines {
public:
    using FindOpenJTalk = std::function<std::optional<OpenJTalkSetup>()>;

    // findOpenJTalk: findOpenJTalk() with the voice folders, called at the
    // first question that needs its answer (looking through the file system
    // is no business of a start before the board is shown); the voice's
    // speech plays on player. wait is how a press waits for a render.
    VoiceEngines(FindOpenJTalk findOpenJTalk, sound::SoundPlayer &player, OpenJTalkEngine::Wait wait,
                 QString settingsPath = voiceSettingsPath(), SentencePace pace = {});

    bool hasOpenJTalk() const { return openJTalk().has_value(); }
    // Whether the stored choice asks for the Open JTalk voice: it does when
    // it names no engine (a first start) or names it.
    bool prefersOpenJTalk(const VoiceChoice &stored) const;
    // The Open JTalk engine with choice; null where it is not installed.
    std::unique_ptr<AdjustableVoiceEngine> makeOpenJTalk(const VoiceChoice &choice) const;
    // The engine that knows choice.engine, Qt's created here and now.
    std::unique_ptr<AdjustableVoiceEngine> make(const VoiceChoice &choice) const;
    // engine in a switch that the adjustment dialog can turn to any other.
    std::unique_ptr<VoiceEngineSwitch> offerAll(std::unique_ptr<AdjustableVoiceEngine> engine) const;
    const QString &settingsPath() const { return settingsPath_; }

private:
    const std::optional<OpenJTalkSetup> &openJTalk() const;

    mutable FindOpenJTalk findOpenJTalk_; // emptied once it has answered
    mutable std::optional<OpenJTalkSetup> openJTalk_;
    sound::SoundPlayer &player_;
    OpenJTalkEngine::Wait wait_;
    QString settingsPath_;
    SentencePace pace_;
};

} // namespace announce
