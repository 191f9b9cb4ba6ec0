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

class QtVoiceEngine;

class VoiceEngineStarter : public QObject {
    Q_OBJECT
public:
    // Called on the starter's thread with the engine, or null when none with
    // a voice starts.
    using Done = std::function<void(std::unique_ptr<AdjustableVoiceEngine>)>;
    // Creates the engine, on the starter's own thread.
    using Create = std::function<std::unique_ptr<QtVoiceEngine>()>;

    explicit VoiceEngineStarter(QObject *parent = nullptr);
    // Waits for a start still running; an engine not yet handed over goes.
    ~VoiceEngineStarter() override;

    // The engine with the user's choice stored at settingsPath.
    void start(Done done, const QString &settingsPath = voiceSettingsPath());
    void start(Done done, Create create);

private:
    std::unique_ptr<QThread> thread_;
};

} // namespace announce
