#pragma once
// The voice engine on Qt TextToSpeech: speech-dispatcher (with espeak-ng or
// another synthesiser) on Linux, the platform's own voices elsewhere. A
// Japanese voice is preferred where one is installed; the user's choice in
// the adjustment dialog is kept in the voice settings file.

#include "announce/adjustable_voice.h"
#include "announce/voice_settings.h"

#include <QStringList>

#include <memory>

class QTextToSpeech;
class QThread;

namespace announce {

class QtVoiceEngine final : public AdjustableVoiceEngine {
public:
    // Null when no engine with at least one voice starts. The choice stored
    // at settingsPath is used where it can be; otherwise the defaults.
    static std::unique_ptr<QtVoiceEngine> create(const QString &settingsPath = voiceSettingsPath());
    ~QtVoiceEngine() override;

    void speak(const QString &text) override;
    void stop() override;
    int state() const override;
    void showAdjustDialog(QWidget *owner, const QString &title) override;

    // The engines Qt offers on this system.
    static QStringList qtEngineNames();
    QStringList engineNames() const override { return qtEngineNames(); }
    // Switches to choice (a new engine when its engine differs). False, with
    // nothing changed, when that engine does not start or has no voice.
    bool use(const VoiceChoice &choice) override;
    const VoiceChoice &choice() const override { return choice_; }
    // The voices of the engine in use, those of Japanese locales first.
    QList<VoiceEntry> voices() override;
    bool saveChoice() const override;
    const QString &settingsPath() const { return settingsPath_; }
    // Hands the engine to thread, from the thread that created it.
    void moveToThread(QThread *thread);

private:
    QtVoiceEngine(std::unique_ptr<QTextToSpeech> speech, VoiceChoice choice, QString settingsPath);
    void applyVoice(const VoiceChoice &choice);

    std::unique_ptr<QTextToSpeech> speech_;
    VoiceChoice choice_;
    QString settingsPath_;
};

} // namespace announce
