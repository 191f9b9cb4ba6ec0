#pragma once
// "音声の調節": the engine, the voice (Japanese voices first), speed, pitch and
// volume, and a button "試聴" that speaks a sample sentence with them. Every change
// is heard at once; OK keeps the choice in the voice settings file, Cancel
// goes back to the choice in force before the dialog opened.

#include "announce/voice_settings.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QSlider;

namespace announce {

class AdjustableVoiceEngine;

// The sample sentence of "試聴": kanji for an engine that reads them, kana
// for one that reads only kana.
inline const QString kVoiceSampleText = QStringLiteral("次は、県立港総合病院前です。お降りの方はお知らせください。");
inline const QString kVoiceSampleKanaText = QStringLiteral("つぎは、みなとえきまえです。");

class VoiceAdjustDialog : public QDialog {
    Q_OBJECT
public:
    VoiceAdjustDialog(AdjustableVoiceEngine &engine, QWidget *owner = nullptr);

    void accept() override;
    void reject() override;

private:
    QSlider *addSlider(const char *name, int low, int high);
    void fillEngines();
    void fillVoices();
    void showChoice();
    void engineChosen(int index);
    void voiceChosen(int index);
    void levelsChanged();
    void speakSample();

    AdjustableVoiceEngine &engine_;
    const VoiceChoice before_;
    QComboBox *engines_ = nullptr;
    QComboBox *voices_ = nullptr;
    QSlider *rate_ = nullptr;
    QSlider *pitch_ = nullptr;
    QSlider *volume_ = nullptr;
    QPushButton *sample_ = nullptr;
    bool filling_ = false;
};

} // namespace announce
