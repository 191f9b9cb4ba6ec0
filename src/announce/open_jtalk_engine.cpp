/*
 * Speaks a text as a chain of sentences on the player's voice channel. speak() asks the cache for
 * a render of each sentence, waits for the first and starts it; followLater() then keeps looking
 * at the channel, and playNextSentence() starts the next render once the sentence before has
 * ended. start_ tells whether the sound on the channel is this engine's, and following_ numbers
 * the current chain of looks, so that a look left over from an earlier text or from before stop()
 * does nothing.
 */
#include "announce/open_jtalk_engine.h"

#include "announce/speech_text.h"
#include "announce/voice_adjust_dialog.h"
#include "sound/sound_player.h"

#include <QDebug>

namespace announce {

namespace {

const QString kJapanese = QStringLiteral("ja_JP");
// How often the end of a sentence is looked for: well within the pause
// between two sentences.
constexpr int kFollowMs = 5;
// Render order: the sentences of the text being spoken first, in order,
// then those rendered ahead.
constexpr int kSpeakPriority = 1000;

void logFailure(const QString &error)
{
    qWarning().noquote() << QStringLiteral("ミルネ: 案内放送の音声を作れませんでした:") << error;
}

} // namespace

// cache_ is built from the member setup_, declared before it, because the parameter has been moved
// from by then. style() uses the chosen voice without a check, so choice_.voice must name one of
// setup_'s voices from here on; use() keeps to that too.
OpenJTalkEngine::OpenJTalkEngine(OpenJTalkSetup setup, sound::SoundPlayer &player, Wait wait,
                                 const VoiceChoice &stored, QString settingsPath, SentencePace pace)
    : setup_(std::move(setup)), player_(player), wait_(std::move(wait)),
      settingsPath_(std::move(settingsPath)), cache_(setup_), pace_(pace)
{
    choice_ = stored;
    choice_.engine = kOpenJTalkEngineName;
    choice_.locale = kJapanese;
    if (!voiceNamed(choice_.voice))
        choice_.voice = setup_.voices.front().name;
}

void OpenJTalkEngine::followLater()
{
    pace_.clock->callAfter(timing::Time(kFollowMs), &followContext_, [this, run = following_] {
        if (run != following_)
            return;
        playNextSentence();
        // playNextSentence() sets following_ to 0 when nothing is left to play or a render failed;
        // another look is asked for only while the run is still the same.
        if (run == following_)
            followLater();
    });
}

OpenJTalkEngine::~OpenJTalkEngine()
{
    stop();
}

const HtsVoice *OpenJTalkEngine::voiceNamed(const QString &name) const
{
    for (const HtsVoice &voice : setup_.voices)
        if (voice.name == name)
            return &voice;
    return nullptr;
}

SpeechStyle OpenJTalkEngine::style() const
{
    return {voiceNamed(choice_.voice)->path, choice_.rate, choice_.pitch, choice_.volume};
}

// Priorities fall from -1 across all the texts, so an earlier text comes first and each stays
// behind the 999, 998 and so on that speak() gives out.
void OpenJTalkEngine::prepare(const QStringList &texts)
{
    int priority = 0;
    for (const QString &text : texts)
        for (const QString &sentence : speechSentences(speechText(text)))
            cache_.request(sentence, style(), --priority);
}

void OpenJTalkEngine::speak(const QString &text)
{
    failed_ = false;
    rest_.clear();
    int priority = kSpeakPriority;
    for (const QString &sentence : speechSentences(speechText(text)))
        rest_.push_back(cache_.request(sentence, style(), --priority));
    if (rest_.empty())
        return;
    text_ = text;
    // Makes playNextSentence() take a sound still on the channel for a foreign one, so the first
    // sentence replaces it rather than waiting for its end.
    start_ = 0;
    // The copy keeps the render alive during the wait even if rest_ is cleared meanwhile.
    const std::shared_ptr<const SpeechRender> first = rest_.front();
    if (!first->done())
        wait_([&first] { return first->done(); });
    static std::uint64_t runs = 0;
    following_ = ++runs;
    playNextSentence();
    if (following_ != 0)
        followLater();
}

void OpenJTalkEngine::playNextSentence()
{
    const sound::ChannelStatus now = player_.status(sound::kVoiceChannel);
    const bool sentencePlaying = start_ != 0 && now.starts == start_ && now.state == sound::ChannelState::Playing;
    if (!sentencePlaying && !rest_.empty() && !rest_.front()->done() && pace_.holdForRender) {
        const std::shared_ptr<const SpeechRender> next = rest_.front();
        wait_([&next] { return next->done(); });
    }
    if (sentencePlaying || rest_.empty() || !rest_.front()->done()) {
        // The run can end while the last sentence is still heard, as state() asks the channel
        // itself.
        if (rest_.empty())
            following_ = 0;
        return;
    }
    const RenderOutcome outcome = rest_.front()->outcome();
    rest_.erase(rest_.begin());
    if (!outcome.speech) {
        failed_ = true;
        rest_.clear();
        following_ = 0;
        logFailure(outcome.error);
        return;
    }
    start_ = player_.playSamples(sound::kVoiceChannel, *outcome.speech, text_);
}

void OpenJTalkEngine::stop()
{
    rest_.clear();
    following_ = 0;
    player_.closeChannel(sound::kVoiceChannel);
}

int OpenJTalkEngine::state() const
{
    if (failed_)
        return kVoiceFailed;
    const sound::ChannelStatus now = player_.status(sound::kVoiceChannel);
    const bool playing = start_ != 0 && now.starts == start_ && now.state == sound::ChannelState::Playing;
    // Sentences still queued count as speaking, so the short gap between two of them is not
    // reported as the end.
    return playing || !rest_.empty() ? kVoiceSpeaking : kVoiceReady;
}

bool OpenJTalkEngine::use(const VoiceChoice &choice)
{
    if (choice.engine != kOpenJTalkEngineName || !voiceNamed(choice.voice))
        return false;
    choice_ = choice;
    choice_.locale = kJapanese;
    return true;
}

QList<VoiceEntry> OpenJTalkEngine::voices()
{
    QList<VoiceEntry> entries;
    for (const HtsVoice &voice : setup_.voices)
        entries.append({kJapanese, voice.name, voice.label});
    return entries;
}

bool OpenJTalkEngine::saveChoice() const
{
    return writeVoiceChoice(settingsPath_, choice_);
}

void OpenJTalkEngine::showAdjustDialog(QWidget *owner, const QString &title)
{
    VoiceAdjustDialog dialog(*this, owner);
    dialog.setWindowTitle(title);
    dialog.exec();
}

} // namespace announce
