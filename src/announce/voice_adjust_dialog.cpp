/*
 * Lets the user try engine, voice and levels on the running engine. Each change copies the
 * engine's current choice, alters the fields its widget stands for and passes the copy to use(),
 * so the engine holds the state and the widgets only reflect it. Choosing an engine also refills
 * the voice list and shows the resulting choice again. filling_ is set while code changes the
 * widgets, so that their signals are not taken for user input. OK saves what is already in force;
 * Cancel applies the choice copied at construction.
 */
#include "announce/voice_adjust_dialog.h"

#include "announce/adjustable_voice.h"
#include "helperlib/dialog_frame.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace announce {

namespace {

// Each voice item carries its locale and its name under separate roles, because both together
// identify a voice; the label is only for display.
constexpr int kLocaleRole = Qt::UserRole;
constexpr int kVoiceRole = Qt::UserRole + 1;

// Rate and pitch run from -1 to 1 in tenths, the volume from 0 to 1 in
// hundredths.
constexpr double kLevelSteps = 10.0;
constexpr double kVolumeSteps = 100.0;

} // namespace

// An engine name without a label of its own is shown as it is.
QString voiceEngineLabel(const QString &name)
{
    if (name == QStringLiteral("open_jtalk"))
        return QStringLiteral("Open JTalk（漢字も読む日本語の声）");
    if (name == QStringLiteral("speechd"))
        return QStringLiteral("speech-dispatcher");
    return name;
}

VoiceAdjustDialog::VoiceAdjustDialog(AdjustableVoiceEngine &engine, QWidget *owner)
    : QDialog(owner), engine_(engine), before_(engine.choice())
{
    setObjectName(QStringLiteral("frmVoiceAdjust"));
    auto *form = new QFormLayout;
    engines_ = new QComboBox(this);
    engines_->setObjectName(QStringLiteral("cboVoiceEngine"));
    voices_ = new QComboBox(this);
    voices_->setObjectName(QStringLiteral("cboVoice"));
    voices_->setMinimumContentsLength(24);
    rate_ = addSlider("sldVoiceRate", -10, 10);
    pitch_ = addSlider("sldVoicePitch", -10, 10);
    volume_ = addSlider("sldVoiceVolume", 0, 100);
    form->addRow(QStringLiteral("音声エンジン:"), engines_);
    form->addRow(QStringLiteral("声:"), voices_);
    form->addRow(QStringLiteral("速さ:"), rate_);
    form->addRow(QStringLiteral("高さ:"), pitch_);
    form->addRow(QStringLiteral("音量:"), volume_);
    sample_ = new QPushButton(QStringLiteral("試聴"), this);
    sample_->setObjectName(QStringLiteral("cmdVoiceSample"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(sample_, 0, Qt::AlignLeft);
    layout->addWidget(buttons);

    // The lists must be filled before showChoice() can find the current entries in them.
    // Connecting the signals afterwards keeps this first filling from reaching the engine.
    fillEngines();
    fillVoices();
    showChoice();
    connect(engines_, &QComboBox::currentIndexChanged, this, &VoiceAdjustDialog::engineChosen);
    connect(voices_, &QComboBox::currentIndexChanged, this, &VoiceAdjustDialog::voiceChosen);
    for (QSlider *slider : {rate_, pitch_, volume_})
        connect(slider, &QSlider::valueChanged, this, &VoiceAdjustDialog::levelsChanged);
    connect(sample_, &QPushButton::clicked, this, &VoiceAdjustDialog::speakSample);
    connect(buttons, &QDialogButtonBox::accepted, this, &VoiceAdjustDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &VoiceAdjustDialog::reject);
    helperlib::useFixedDialogFrame(*this);
}

QSlider *VoiceAdjustDialog::addSlider(const char *name, int low, int high)
{
    auto *slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(low, high);
    slider->setMinimumWidth(200);
    return slider;
}

void VoiceAdjustDialog::fillEngines()
{
    // clear() and the first addItem() both change the current index and so emit
    // currentIndexChanged; the flag makes engineChosen() ignore that.
    filling_ = true;
    engines_->clear();
    for (const QString &name : engine_.engineNames())
        engines_->addItem(voiceEngineLabel(name), name);
    filling_ = false;
}

void VoiceAdjustDialog::fillVoices()
{
    filling_ = true;
    voices_->clear();
    for (const VoiceEntry &entry : engine_.voices()) {
        voices_->addItem(entry.label);
        voices_->setItemData(voices_->count() - 1, entry.locale, kLocaleRole);
        voices_->setItemData(voices_->count() - 1, entry.name, kVoiceRole);
    }
    filling_ = false;
}

void VoiceAdjustDialog::showChoice()
{
    filling_ = true;
    const VoiceChoice &choice = engine_.choice();
    // findData() gives -1 for an engine that is not in the list, which leaves the box without a
    // selection.
    engines_->setCurrentIndex(engines_->findData(choice.engine));
    for (int i = 0; i < voices_->count(); ++i)
        if (voices_->itemData(i, kLocaleRole).toString() == choice.locale
            && voices_->itemData(i, kVoiceRole).toString() == choice.voice) {
            voices_->setCurrentIndex(i);
            break;
        }
    // Rounded rather than cut off, since decimal fractions are not exact in binary: a volume of
    // 0.29 times 100 comes out just below 29, and plain truncation would put the slider at 28.
    rate_->setValue(int(std::lround(choice.rate * kLevelSteps)));
    pitch_->setValue(int(std::lround(choice.pitch * kLevelSteps)));
    volume_->setValue(int(std::lround(choice.volume * kVolumeSteps)));
    filling_ = false;
}

void VoiceAdjustDialog::engineChosen(int index)
{
    // An index below 0 means that nothing is selected, as after clear(), so there is no item to
    // read.
    if (filling_ || index < 0)
        return;
    VoiceChoice next = engine_.choice();
    next.engine = engines_->itemData(index).toString();
    // Locale and voice belong to the engine being left, so they are not carried over to the new
    // one. Rate, pitch and volume stay in the copy.
    next.locale.clear();
    next.voice.clear();
    // An engine that does not start leaves the one in use chosen.
    engine_.use(next);
    // Runs whether or not use() succeeded: the voices and the selected entry are read back from
    // the engine now in force, so after a failure the box returns to the old name.
    fillVoices();
    showChoice();
}

void VoiceAdjustDialog::voiceChosen(int index)
{
    if (filling_ || index < 0)
        return;
    VoiceChoice next = engine_.choice();
    next.locale = voices_->itemData(index, kLocaleRole).toString();
    next.voice = voices_->itemData(index, kVoiceRole).toString();
    engine_.use(next);
}

void VoiceAdjustDialog::levelsChanged()
{
    if (filling_)
        return;
    VoiceChoice next = engine_.choice();
    // The reverse of showChoice(): a rate slider at -3 gives -0.3, a volume slider at 85 gives
    // 0.85.
    next.rate = rate_->value() / kLevelSteps;
    next.pitch = pitch_->value() / kLevelSteps;
    next.volume = volume_->value() / kVolumeSteps;
    engine_.use(next);
}

void VoiceAdjustDialog::speakSample()
{
    engine_.stop();
    engine_.speak(engine_.readsKanji() ? kVoiceSampleText : kVoiceSampleKanaText);
}

void VoiceAdjustDialog::accept()
{
    // Ends a sample that is still playing, so it does not go on after the dialog has closed.
    engine_.stop();
    engine_.saveChoice();
    QDialog::accept();
}

void VoiceAdjustDialog::reject()
{
    // Stops the sample before the old choice returns, since use() may replace the engine that is
    // speaking. Escape and the window's close button also end here, through QDialog.
    engine_.stop();
    engine_.use(before_);
    QDialog::reject();
}

} // namespace announce
