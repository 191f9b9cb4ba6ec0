#pragma once
// A voice engine as the adjustment dialog "音声の調節" drives it: the engines
// to choose from, the voices of the one in use and the choice in force.

#include "announce/voice_engine.h"
#include "announce/voice_settings.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace announce {

// A voice as the adjustment dialog lists it.
struct VoiceEntry {
    QString locale;  // the locale's name, "ja_JP"
    QString name;    // the voice's name
    QString label;   // what the list shows
};

// What the dialog's engine list shows for an engine name.
QString voiceEngineLabel(const QString &name);

class AdjustableVoiceEngine : public VoiceEngine {
public:
    // The engines the dialog offers, by the names the choice keeps.
    virtual QStringList engineNames() const = 0;
    virtual const VoiceChoice &choice() const = 0;
    // Switches to choice; false, with nothing changed, when it cannot be used.
    virtual bool use(const VoiceChoice &choice) = 0;
    // The voices of the engine in use, the best first.
    virtual QList<VoiceEntry> voices() = 0;
    // Keeps the choice in force in the voice settings file.
    virtual bool saveChoice() const = 0;
    // Whether the voice in use reads Japanese written with kanji (espeak-ng
    // reads only kana).
    virtual bool readsKanji() const { return false; }
};

} // namespace announce
