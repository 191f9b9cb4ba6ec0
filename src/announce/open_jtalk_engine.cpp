#include "announce/open_jtalk_engine.h"

#include "announce/voice_adjust_dialog.h"
#include "sound/sound_player.h"

#include <QDebug>

namespace announce {

namespace {

const QString kJapanese = QStringLiteral("ja_JP");

} // namespace

OpenJTalkEngine::OpenJTalkEngine(OpenJTalkSetup setup, sound::SoundPlayer &player, Wait wait,
                                 const VoiceChoice &stored, QString settingsPath)
    : setup_(std::move(setup)), player_(player), wait_(std::move(wait)),
      settingsPath_(std::move(settingsPath)), cache_(setup_)
{
    choice_ = stored;
    choice_.engine = kOpenJTalkEngineName;
    choice_.locale = kJapanese;
    if (!voiceNamed(choice_.voice))
        choice_.voice = setup_.voices.front().name;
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

void OpenJTalkEngine::prepare(const QStringList &texts)
{
    for (const QString &text : texts)
        cache_.request(text, style());
}

void OpenJTalkEngine::speak(const QString &text)
{
    failed_ = false;
    const std::shared_ptr<const SpeechRender> render = cache_.request(text, style());
    if (!render->done())
        wait_([&render] { return render->done(); });
    const RenderOutcome &outcome = render->outcome();
    if (!outcome.speech) {
        failed_ = true;
        qWarning().noquote() << QStringLiteral("ミルネ: 案内放送の音声を作れませんでした:") << outcome.error;
        return;
    }
    start_ = player_.playSamples(sound::kVoiceChannel, *outcome.speech, text);
}

void OpenJTalkEngine::stop()
{
    player_.closeChannel(sound::kVoiceChannel);
}

int OpenJTalkEngine::state() const
{
    if (failed_)
        return kVoiceFailed;
    const sound::ChannelStatus now = player_.status(sound::kVoiceChannel);
    return start_ != 0 && now.starts == start_ && now.state == sound::ChannelState::Playing ? kVoiceSpeaking
                                                                                           : kVoiceReady;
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
