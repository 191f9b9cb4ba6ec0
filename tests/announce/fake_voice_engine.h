#pragma once
// A voice engine that writes down what it is told, for the tape's tests.
#include "announce/tape.h"
#include "announce/voice_engine.h"
#include "sound/sound_player.h"

#include <QStringList>
#include <QWidget>

namespace announcetest {

struct VoiceLog {
    QStringList calls;       // "stop", "speak:<text>", "dialog:<title>"
    QWidget *dialogOwner = nullptr;
    int stateAfterSpeak = announce::kVoiceSpeaking;
    int state = announce::kVoiceReady; // what the engine reports now
    bool released = false;
    int created = 0;

    QStringList spoken() const
    {
        QStringList texts;
        for (const QString &call : calls)
            if (call.startsWith(QStringLiteral("speak:")))
                texts << call.mid(6);
        return texts;
    }
    // The text being spoken has been spoken to its end.
    void finish() { state = announce::kVoiceReady; }
};

class FakeVoiceEngine final : public announce::VoiceEngine {
public:
    explicit FakeVoiceEngine(VoiceLog &log) : log_(log) {}
    ~FakeVoiceEngine() override { log_.released = true; }

    void speak(const QString &text) override
    {
        log_.calls << QStringLiteral("speak:") + text;
        log_.state = log_.stateAfterSpeak;
    }
    void stop() override
    {
        log_.calls << QStringLiteral("stop");
        log_.state = announce::kVoiceReady;
    }
    int state() const override { return log_.state; }
    void showAdjustDialog(QWidget *owner, const QString &title) override
    {
        log_.calls << QStringLiteral("dialog:") + title;
        log_.dialogOwner = owner;
    }

private:
    VoiceLog &log_;
};

inline announce::VoiceEngineFactory fakeFactory(VoiceLog &log)
{
    return [&log]() -> std::unique_ptr<announce::VoiceEngine> {
        ++log.created;
        return std::make_unique<FakeVoiceEngine>(log);
    };
}

// The tape's sounds on a real player, as the program plays them.
inline announce::Tape::PlaySound playOn(sound::SoundPlayer &player)
{
    return [&player](const QString &file, const QString &channel, bool sync) { player.PlaySnd(file, channel, sync, 0); };
}

} // namespace announcetest
