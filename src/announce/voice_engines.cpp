/*
 * Decides which kind of engine to build for a choice and wraps an engine in a switch that can
 * build the others later. The search for Open JTalk is put off until its result is first needed,
 * and that result then serves all later calls.
 */
#include "announce/voice_engines.h"

#include "announce/qt_voice_engine.h"

#include <utility>

namespace announce {

VoiceEngines::VoiceEngines(FindOpenJTalk findOpenJTalk, sound::SoundPlayer &player, OpenJTalkEngine::Wait wait,
                           QString settingsPath, SentencePace pace)
    : findOpenJTalk_(std::move(findOpenJTalk)), player_(player), wait_(std::move(wait)),
      settingsPath_(std::move(settingsPath)), pace_(pace)
{
}

const std::optional<OpenJTalkSetup> &VoiceEngines::openJTalk() const
{
    // The exchange empties the finder as it is called, so the search runs once; an empty result is
    // kept too and not searched for again.
    if (findOpenJTalk_)
        openJTalk_ = std::exchange(findOpenJTalk_, nullptr)();
    return openJTalk_;
}

// With Open JTalk present, a stored choice that names no engine counts as a choice for it; one
// naming another engine does not.
bool VoiceEngines::prefersOpenJTalk(const VoiceChoice &stored) const
{
    return hasOpenJTalk() && (stored.engine.isEmpty() || stored.engine == kOpenJTalkEngineName);
}

std::unique_ptr<AdjustableVoiceEngine> VoiceEngines::makeOpenJTalk(const VoiceChoice &choice) const
{
    // This call also fills openJTalk_, which is dereferenced below.
    if (!openJTalk())
        return nullptr;
    return std::make_unique<OpenJTalkEngine>(*openJTalk_, player_, wait_, choice, settingsPath_, pace_);
}

std::unique_ptr<AdjustableVoiceEngine> VoiceEngines::make(const VoiceChoice &choice) const
{
    if (choice.engine == kOpenJTalkEngineName)
        return makeOpenJTalk(choice);
    std::unique_ptr<QtVoiceEngine> engine = QtVoiceEngine::create(settingsPath_);
    // An engine that starts but refuses the choice is dropped, and the caller gets null as if none
    // had started.
    if (!engine || !engine->use(choice))
        return nullptr;
    return engine;
}

std::unique_ptr<VoiceEngineSwitch> VoiceEngines::offerAll(std::unique_ptr<AdjustableVoiceEngine> engine) const
{
    QStringList names = QtVoiceEngine::qtEngineNames();
    if (hasOpenJTalk())
        names.prepend(kOpenJTalkEngineName);
    // The switch keeps a callback to this object, which therefore has to outlive it.
    return std::make_unique<VoiceEngineSwitch>(std::move(engine), names,
                                               [this](const VoiceChoice &choice) { return make(choice); });
}

} // namespace announce
