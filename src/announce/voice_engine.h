#pragma once
// The text-to-speech engine as the tape uses it: speak a text, stop, read a
// state, open the adjustment dialog. speak() returns as soon as the speech
// has started; it plays on meanwhile.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace announce {

// What state() reports. kVoiceFailed makes the tape stop the engine again;
// the English announcement waits while the Japanese voice is kVoiceSpeaking.
inline constexpr int kVoiceReady = 0;
inline constexpr int kVoiceSpeaking = 1;
inline constexpr int kVoiceFailed = -1;

class VoiceEngine {
public:
    virtual ~VoiceEngine() = default;

    // Starts speaking text, cutting off what was being spoken.
    virtual void speak(const QString &text) = 0;
    virtual void stop() = 0;
    // kVoiceSpeaking from the moment speak() returns until the text has been
    // spoken to its end (the tape starts the English text after it), also
    // while the text still waits for the speech service; kVoiceReady after
    // once it has ended or been stopped.
    virtual int state() const = 0;
    // Modal; the choices made apply to the next text.
    virtual void showAdjustDialog(QWidget *owner, const QString &title) = 0;
    // The texts the next presses are likely to speak; an engine that renders
    // ahead starts on them now.
    virtual void prepare(const QStringList &texts) { Q_UNUSED(texts); }
    // False while the engine cannot speak (its speech service stopped
    // answering); it may come back.
    virtual bool usable() const { return true; }
    // Called on the user-interface thread whenever usable() changes.
    void onUsableChanged(std::function<void()> changed) { usableChanged_ = std::move(changed); }

protected:
    void notifyUsableChanged()
    {
        if (usableChanged_)
            usableChanged_();
    }

private:
    std::function<void()> usableChanged_;
};

// Creates an engine; null when none with at least one voice starts.
using VoiceEngineFactory = std::function<std::unique_ptr<VoiceEngine>()>;

} // namespace announce
