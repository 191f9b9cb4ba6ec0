#pragma once
// The Japanese voice: texts with kanji read by Open JTalk with an HTS voice,
// rendered ahead on worker threads and played on the sound player's voice
// channel, so that speech and chimes come out of one stream, "■" closes the
// channel at once and a new text replaces the old one on it. A text is
// rendered sentence by sentence: the first is heard while the others are
// still being rendered, and each follows the one before on the channel. A press whose text is not rendered yet waits for it with the
// windows painting (as for a synchronous sound); a render that fails or
// takes too long is logged and ends that press in silence.

#include "announce/adjustable_voice.h"
#include "announce/open_jtalk_setup.h"
#include "announce/speech_render_cache.h"
#include "announce/voice_settings.h"

#include "timing/clock.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace sound {
class SoundPlayer;
}

namespace announce {

// The engine's name in the voice settings.
inline const QString kOpenJTalkEngineName = QStringLiteral("open_jtalk");

// How the sentences of a text follow each other: the end of one is looked
// for on clock; with holdForRender, a next sentence not rendered yet is
// waited for (the engine's wait) rather than left to come when it is ready,
// so that a recording on a clock of its own shows no gap that depends on
// the machine's speed.
struct SentencePace {
    timing::Clock *clock = &timing::realClock();
    bool holdForRender = false;
};

class OpenJTalkEngine final : public AdjustableVoiceEngine {
public:
    // Returns once done() is true, keeping the windows painting meanwhile.
    using Wait = std::function<void(const std::function<bool()> &done)>;

    // The stored choice where it names one of setup's voices, else the
    // first voice with the stored levels.
    OpenJTalkEngine(OpenJTalkSetup setup, sound::SoundPlayer &player, Wait wait,
                    const VoiceChoice &stored, QString settingsPath = voiceSettingsPath(), SentencePace pace = {});
    ~OpenJTalkEngine() override;

    void speak(const QString &text) override;
    void stop() override;
    int state() const override;
    void prepare(const QStringList &texts) override;
    void showAdjustDialog(QWidget *owner, const QString &title) override;

    QStringList engineNames() const override { return {kOpenJTalkEngineName}; }
    const VoiceChoice &choice() const override { return choice_; }
    bool use(const VoiceChoice &choice) override;
    QList<VoiceEntry> voices() override;
    bool saveChoice() const override;
    bool readsKanji() const override { return true; }

    SpeechStyle style() const;
    const SpeechRenderCache &renders() const { return cache_; }

private:
    const HtsVoice *voiceNamed(const QString &name) const;
    // Plays the next sentence once the one before has ended and its render
    // is done.
    void playNextSentence();
    void followLater();

    const OpenJTalkSetup setup_;
    sound::SoundPlayer &player_;
    std::uint64_t start_ = 0; // of the text playing, on the voice channel
    Wait wait_;
    VoiceChoice choice_;
    QString settingsPath_;
    SpeechRenderCache cache_;
    QString text_;                                          // the text being spoken
    std::vector<std::shared_ptr<const SpeechRender>> rest_; // its sentences still to play
    SentencePace pace_;
    QObject followContext_;     // the looks for a sentence's end die with it
    std::uint64_t following_ = 0; // the current run of looks; 0 when none
    bool failed_ = false;
};

} // namespace announce
