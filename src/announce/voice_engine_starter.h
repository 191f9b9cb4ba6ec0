#pragma once
// Starts the Qt voice engine on a thread of its own and hands it to the
// user-interface thread when it is ready. speech-dispatcher's engine lists
// every voice of every synthesiser when it is created, which takes seconds
// with espeak-ng; started this way, the windows are shown and answer
// meanwhile.

#include "announce/adjustable_voice.h"
#include "announce/voice_settings.h"

#include <QObject>

#include <functional>
#include <memory>

class QThread;

namespace announce {

class VoiceEngineStarter : public QObject {
    Q_OBJECT
public:
    // Called on the starter's thread with the engine, or null when none with
    // a voice starts.
    using Done = std::function<void(std::unique_ptr<AdjustableVoiceEngine>)>;

    explicit VoiceEngineStarter(QObject *parent = nullptr);
    // Waits for a start still running; an engine not yet handed over goes.
    ~VoiceEngineStarter() override;

    void start(Done done, const QString &settingsPath = voiceSettingsPath());

private:
    std::unique_ptr<QThread> thread_;
};

} // namespace announce
