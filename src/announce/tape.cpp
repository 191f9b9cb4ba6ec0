#include "announce/tape.h"

#include "helperlib/os_info.h"
#include "settings/settings_model.h"

#include <QDebug>
#include <QFileInfo>

#include <utility>

namespace announce {

namespace {

// The operating system on which the tape was never offered.
const QString kRefusingOs = QStringLiteral("Windows Vista");

const QString kForwardChannel = QStringLiteral("S3");
const QString kBackChannel = QStringLiteral("S2");
// How often the tape looks whether the Japanese text has ended: a pause
// between the two languages too short to hear.
constexpr int kEnglishFollowMs = 20;

// The sound chosen by a record's flag; empty for a flag outside 1 to 3.
QString soundForFlag(const settings::SoundInfo &sounds, qint16 flag)
{
    switch (flag) {
    case 1:
        return sounds.TapeSound1;
    case 2:
        return sounds.TapeSound2;
    case 3:
        return sounds.TapeSound3;
    default:
        return {};
    }
}

} // namespace

Tape::Tape(VoiceEngineFactory createEngine, PlaySound playSound, const settings::SettingsModel &model,
           OsName osName, QObject *parent)
    : QObject(parent), createEngine_(std::move(createEngine)), playSound_(std::move(playSound)), model_(model),
      osName_(osName ? std::move(osName) : OsName(helperlib::GetOsInfo))
{
    englishFollow_.setInterval(kEnglishFollowMs);
    connect(&englishFollow_, &QTimer::timeout, this, &Tape::followJapanese);
}

Tape::~Tape() = default;

bool Tape::osRefusesTape() const
{
    return osName_() == kRefusingOs;
}

void Tape::setGroup(const TapeGroupState &next)
{
    if (next == group_)
        return;
    group_ = next;
    Q_EMIT groupStateChanged();
}

bool Tape::InitTape()
{
    engine_.reset();
    if (!osRefusesTape() && createEngine_)
        engine_ = createEngine_();
    if (engine_)
        engine_->onUsableChanged([this] { engineUsableChanged(); });
    // The buttons wait for the first announcement file.
    setGroup({TapeAvailable() ? kTapeUsableCaption : kTapeUnusableCaption, TapeAvailable(), false});
    return engine_ != nullptr;
}

void Tape::attachEngine(std::unique_ptr<VoiceEngine> engine)
{
    if (!engine || osRefusesTape())
        return;
    engine_ = std::move(engine);
    engine_->onUsableChanged([this] { engineUsableChanged(); });
    engineUsableChanged();
    prepareNextTexts();
}

void Tape::attachEnglishEngine(std::unique_ptr<VoiceEngine> engine)
{
    stopEnglish();
    english_ = std::move(engine);
}

// The engine's speech service went away or came back.
void Tape::engineUsableChanged()
{
    const bool usable = TapeAvailable();
    setGroup({usable ? kTapeUsableCaption : kTapeUnusableCaption, usable && !displayCleared_ && !lastLoadFailed_,
              group_.buttonsEnabled || (usable && !rows_.empty())});
}

void Tape::SetDisplayCleared(bool cleared)
{
    displayCleared_ = cleared;
    // Back from the clear, the group no longer follows the last load.
    if (!cleared)
        lastLoadFailed_ = false;
    setGroup({group_.caption, !cleared && TapeAvailable(), group_.buttonsEnabled});
}

bool Tape::LoadTapeData(const QString &folder, int route)
{
    if (osRefusesTape())
        return false;
    std::optional<std::vector<TapeRow>> rows;
    if (const std::optional<QString> path = findAnnouncementFile(folder, route))
        rows = readAnnouncementFile(*path);
    tapePos_ = 0;
    lastLoadFailed_ = !rows;
    stopEnglish();
    englishTexts_.clear();
    if (!rows) {
        // The last route's texts must not be spoken for this one, should the
        // display-clear switch enable the group again.
        rows_.clear();
        setGroup({group_.caption, false, group_.buttonsEnabled});
        return false;
    }
    rows_ = std::move(*rows);
    loadEnglish(folder, route);
    if (TapeAvailable())
        setGroup({group_.caption, true, true});
    prepareNextTexts();
    return true;
}

void Tape::loadEnglish(const QString &folder, int route)
{
    const std::optional<QString> path = findEnglishAnnouncementFile(folder, route);
    if (!path)
        return;
    const std::optional<std::vector<TapeRow>> rows = readAnnouncementFile(*path);
    if (!rows) {
        qWarning().noquote()
            << QStringLiteral("ミルネ: 英語の放送データ %1 を読めません（空か、壊れています）。英語の案内は流しません。")
                   .arg(QFileInfo(*path).fileName());
        return;
    }
    for (const TapeRow &row : *rows)
        englishTexts_.push_back(row.Text);
}

void Tape::dropEnglishDue()
{
    englishDue_.clear();
    englishFollow_.stop();
}

void Tape::stopEnglish()
{
    dropEnglishDue();
    // Only a voice that speaks is stopped: speech-dispatcher's stop silences
    // every client of the service, the Japanese voice's next text too, should
    // both voices be its clients.
    if (english_ && english_->state() == kVoiceSpeaking)
        english_->stop();
}

void Tape::followJapanese()
{
    const int japanese = engine_ ? engine_->state() : kVoiceReady;
    if (japanese == kVoiceSpeaking)
        return;
    englishFollow_.stop();
    const QString text = std::exchange(englishDue_, QString());
    // A Japanese text that failed ends the press in silence.
    if (japanese == kVoiceFailed || !english_ || !english_->usable())
        return;
    english_->speak(text);
}

QString Tape::textAt(int pos) const
{
    return pos < 1 || pos > GetTapeCount() ? QString() : rows_[std::size_t(pos - 1)].Text;
}

void Tape::prepareNextTexts()
{
    if (!engine_)
        return;
    QStringList texts;
    if (tapePos_ < GetTapeCount())
        texts << textAt(tapePos_ + 1);
    if (tapePos_ > 1)
        texts << textAt(tapePos_ - 1);
    if (!texts.isEmpty())
        engine_->prepare(texts);
}

void Tape::playBefore(const QString &file, const QString &channel)
{
    if (playSound_)
        playSound_(file, channel, model_.soundInfo().TapeSoundSync == settings::Chosen);
}

void Tape::TapeNext()
{
    if (++tapePos_ > GetTapeCount()) {
        tapePos_ = GetTapeCount();
        return;
    }
    // The English of the last record stays unsaid; what is being spoken
    // goes when the new text starts, as the Japanese does.
    dropEnglishDue();
    if (engine_)
        engine_->prepare({textAt(tapePos_)});
    const settings::SoundInfo &sounds = model_.soundInfo();
    playBefore(sounds.TapeSoundAlways == settings::Chosen ? sounds.TapeSound
                                                         : soundForFlag(sounds, GetTapeFlag(tapePos_)),
               kForwardChannel);
    SpeakTape(tapePos_);
    prepareNextTexts();
}

void Tape::TapeBack()
{
    if (--tapePos_ < 1) {
        tapePos_ = 1;
        return;
    }
    dropEnglishDue();
    if (engine_)
        engine_->prepare({textAt(tapePos_)});
    playBefore(soundForFlag(model_.soundInfo(), GetTapeFlag(tapePos_)), kBackChannel);
    SpeakTape(tapePos_);
    prepareNextTexts();
}

void Tape::SpeakTape(int pos)
{
    if (!engine_ || pos < 1 || pos > GetTapeCount())
        return;
    stopEnglish();
    engine_->stop();
    engine_->speak(textAt(pos));
    if (engine_->state() == kVoiceFailed) {
        engine_->stop();
        return;
    }
    const std::size_t index = std::size_t(pos - 1);
    if (index < englishTexts_.size() && !englishTexts_[index].trimmed().isEmpty()) {
        englishDue_ = englishTexts_[index];
        englishFollow_.start();
    }
}

void Tape::StopTape()
{
    stopEnglish();
    if (engine_)
        engine_->stop();
}

void Tape::ShowTapeSetDlg(QWidget *owner)
{
    if (engine_)
        engine_->showAdjustDialog(owner, kTapeAdjustTitle);
}

qint16 Tape::GetTapeStep(int i) const
{
    return i < 1 || i > GetTapeCount() ? 0 : rows_[std::size_t(i - 1)].Step;
}

qint16 Tape::GetTapeFlag(int i) const
{
    return i < 1 || i > GetTapeCount() ? 0 : rows_[std::size_t(i - 1)].Flag;
}

void Tape::ReleaseTape()
{
    stopEnglish();
    english_.reset();
    if (engine_)
        engine_->stop();
    engine_.reset();
}

bool Tape::cmdTapeNext_Click()
{
    TapeNext();
    return GetTapeStep(GetTapePos()) == 1;
}

bool Tape::cmdTapeBack_Click()
{
    TapeBack();
    return GetTapeStep(GetTapePos()) == 1;
}

} // namespace announce
