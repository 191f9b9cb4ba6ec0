#pragma once
// The text-to-speech engine as the tape uses it: speak a text, stop, read a
// state, open the adjustment dialog. The speech runs in the engine's own
// service; speak() returns as soon as it has started.

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace announce {

// What state() reports. Only kVoiceFailed has a meaning for the tape: it
// makes the tape stop the engine again.
inline constexpr int kVoiceReady = 0;
inline constexpr int kVoiceSpeaking = 1;
inline constexpr int kVoicePaused = 2;
inline constexpr int kVoiceFailed = -1;

class VoiceEngine {
public:
    virtual ~VoiceEngine() = default;

    // Starts speaking text, cutting off what was being spoken.
    virtual void speak(const QString &text) = 0;
    virtual void stop() = 0;
    virtual int state() const = 0;
    // Modal; the choices made apply to the next text.
    virtual void showAdjustDialog(QWidget *owner, const QString &title) = 0;
};

// Creates an engine; null when none with at least one voice starts.
using VoiceEngineFactory = std::function<std::unique_ptr<VoiceEngine>()>;

} // namespace announce
