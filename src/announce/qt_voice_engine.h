#pragma once
// The voice engine on Qt TextToSpeech: speech-dispatcher (with espeak-ng or
// another synthesiser) on Linux, the platform's own voices elsewhere. A
// Japanese voice is preferred where one is installed; the user's choice in
// the adjustment dialog is kept in the voice settings file.
//
// The speech service's client library waits without a limit for every
// answer, so a service that stalls or dies would freeze whoever calls it.
// The engine therefore lives on a thread of its own: speak and stop are
// handed to it and return at once, questions are answered within a time
// limit or not at all, and a watch asks the service every few seconds
// whether it still answers. While it does not, the engine is not usable
// (the tape reads "音合使用不可"); when it answers again, the engine
// connects anew.

#include "announce/adjustable_voice.h"
#include "announce/voice_settings.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QTextToSpeech;
class QThread;

namespace announce {

class QtVoiceEngine final : public AdjustableVoiceEngine {
public:
    // Null when no engine with at least one voice starts. The choice stored
    // at settingsPath is used where it can be; otherwise the defaults.
    static std::unique_ptr<QtVoiceEngine> create(const QString &settingsPath = voiceSettingsPath());
    // The second voice, for the English announcements: the first engine
    // with a voice of an English locale ("en_*"), at normal speed and pitch
    // and the default volume; the user's choice in "音声の調節" does not
    // apply to it. Null when no engine offers English.
    static std::unique_ptr<QtVoiceEngine> createEnglish();
    ~QtVoiceEngine() override;

    void speak(const QString &text) override;
    void stop() override;
    int state() const override;
    bool usable() const override;
    void showAdjustDialog(QWidget *owner, const QString &title) override;

    // The engines Qt offers on this system.
    static QStringList qtEngineNames();
    QStringList engineNames() const override { return qtEngineNames(); }
    // Switches to choice (a new engine when its engine differs). False, with
    // nothing changed, when that engine does not start, has no voice or does
    // not answer in time.
    bool use(const VoiceChoice &choice) override;
    const VoiceChoice &choice() const override { return choice_; }
    // The voices of the engine in use, those of Japanese locales first; none
    // when the engine does not answer in time.
    QList<VoiceEntry> voices() override;
    bool saveChoice() const override;
    // Hands the engine's watch to thread (the user-interface thread), from
    // the thread that created it.
    void moveToThread(QThread *thread);

    struct Speech;
    struct Watch;

private:
    // The voice to use on the engine name, or none to try the next engine.
    using Choose = std::function<std::optional<VoiceChoice>(const QTextToSpeech &speech, const QString &name)>;
    // Starts the first of names that choose finds a voice on.
    static std::unique_ptr<QtVoiceEngine> startFirst(const QStringList &names, const Choose &choose,
                                                     const QString &settingsPath);
    QtVoiceEngine(std::unique_ptr<Speech> speech, VoiceChoice choice, QString settingsPath);
    void watchService();
    void setAnswering(bool answering);

    std::unique_ptr<Speech> speech_;
    std::unique_ptr<Watch> watch_;
    VoiceChoice choice_;
    QString settingsPath_;
    quint64 speaking_ = 0; // the number of the text last spoken, 0 after stop()
};

} // namespace announce
