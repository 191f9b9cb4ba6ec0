#pragma once
// The voice engine the tape holds: the Open JTalk voice or one of Qt's
// engines, and the adjustment dialog's engine list to go from one to the
// other. A new engine is made when the dialog chooses one of another kind;
// the one in use stays when that fails.

#include "announce/adjustable_voice.h"

#include <functional>
#include <memory>

namespace announce {

class VoiceEngineSwitch final : public AdjustableVoiceEngine {
public:
    // Makes the engine that knows choice.engine; null when it does not start.
    using Make = std::function<std::unique_ptr<AdjustableVoiceEngine>(const VoiceChoice &choice)>;

    // engines: every engine name the dialog offers.
    VoiceEngineSwitch(std::unique_ptr<AdjustableVoiceEngine> first, QStringList engines, Make make);
    ~VoiceEngineSwitch() override;

    void speak(const QString &text) override { current_->speak(text); }
    void stop() override { current_->stop(); }
    int state() const override { return current_->state(); }
    void prepare(const QStringList &texts) override { current_->prepare(texts); }
    bool usable() const override { return current_->usable(); }
    void showAdjustDialog(QWidget *owner, const QString &title) override;

    QStringList engineNames() const override { return engines_; }
    const VoiceChoice &choice() const override { return current_->choice(); }
    bool use(const VoiceChoice &choice) override;
    QList<VoiceEntry> voices() override { return current_->voices(); }
    bool saveChoice() const override { return current_->saveChoice(); }
    bool readsKanji() const override { return current_->readsKanji(); }

    const AdjustableVoiceEngine &current() const { return *current_; }

private:
    void take(std::unique_ptr<AdjustableVoiceEngine> engine);

    std::unique_ptr<AdjustableVoiceEngine> current_;
    QStringList engines_;
    Make make_;
};

} // namespace announce
