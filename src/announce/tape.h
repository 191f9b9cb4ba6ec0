#pragma once
// The announcement tape: the records of the route's announcement file, the
// current record, and what "送り", "戻し", "■" and "調整" do with them. Plain
// logic: the tape group's widgets show groupState() and call the button
// operations; the board steps when a button operation says so.
//
// A route may have English announcements beside the Japanese ones
// (<route>tp_en.csv, record n for record n). The English record follows its
// Japanese one on a voice of its own: the tape watches the Japanese voice's
// state() and hands the English text over once it no longer reports
// kVoiceSpeaking (the Open JTalk voice says so while its voice channel
// plays, Qt's engine until the speech service reports the text spoken).
// A watch on a timer is the one way that serves both engines alike, and it
// keeps the user-interface thread free: nothing waits for the speech. Step
// and Flag of the English records play no part: the board steps and the
// sound plays with the Japanese record.

#include "announce/announcement_file.h"
#include "announce/voice_engine.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace settings {
class SettingsModel;
}

namespace announce {

inline const QString kTapeUsableCaption = QStringLiteral("音合使用可");
inline const QString kTapeUnusableCaption = QStringLiteral("音合使用不可");
inline const QString kTapeAdjustTitle = QStringLiteral("音声の調節");

// What the tape group grpM_Tape shows: the frame's caption and enabled
// state, and the enabled state of its four buttons.
struct TapeGroupState {
    QString caption = kTapeUnusableCaption;
    bool groupEnabled = false;
    bool buttonsEnabled = false;
    bool operator==(const TapeGroupState &) const = default;
};

class Tape : public QObject {
    Q_OBJECT
public:
    using OsName = std::function<QString()>;
    // Plays file on channel ("S2", "S3"); with sync it returns once the
    // sound has ended.
    using PlaySound = std::function<void(const QString &file, const QString &channel, bool sync)>;

    // The sound before a text, chosen by the sound settings of model as they
    // are at the moment of the step, goes to playSound. osName defaults to
    // the helper library's GetOsInfo.
    Tape(VoiceEngineFactory createEngine, PlaySound playSound, const settings::SettingsModel &model,
         OsName osName = {}, QObject *parent = nullptr);
    ~Tape() override;

    // Creates the voice engine; true when it exists.
    bool InitTape();
    // An engine that was started elsewhere arrives (after InitTape found
    // none): the group becomes usable, its buttons too when an announcement
    // file is loaded. A null engine changes nothing.
    void attachEngine(std::unique_ptr<VoiceEngine> engine);
    // The English voice arrives; until it does, and where there is none
    // (null), the English records are skipped.
    void attachEnglishEngine(std::unique_ptr<VoiceEngine> engine);
    // The route loaded last has English announcements.
    bool hasEnglish() const { return !englishTexts_.empty(); }
    // Reads the announcement file of route (a route number) in folder.
    // A missing, empty, unreadable or refused file leaves the tape empty
    // and disables the group; returns whether the file was taken. The
    // English file beside it is read too; without it, or with a damaged one
    // (a warning on standard error), the tape speaks Japanese only.
    bool LoadTapeData(const QString &folder, int route);
    void TapeNext();
    void TapeBack();
    void SpeakTape(int pos);
    void StopTape();
    void ShowTapeSetDlg(QWidget *owner);
    // 0 outside 1..GetTapeCount().
    qint16 GetTapeStep(int i) const;
    qint16 GetTapeFlag(int i) const;
    int GetTapePos() const { return tapePos_; }
    int GetTapeCount() const { return int(rows_.size()); }
    void ReleaseTape();
    // The engine exists and can speak now.
    bool TapeAvailable() const { return engine_ && engine_->usable(); }
    // The display-clear switch: the group is disabled while the display is
    // cleared and, when it comes back, enabled exactly when the tape is
    // available, whatever the last load gave.
    void SetDisplayCleared(bool cleared);

    // The buttons: TapeNext or TapeBack, then whether the board follows
    // with one stop forward or back (the record now current has Step 1,
    // also when the move was refused at either end).
    bool cmdTapeNext_Click();
    bool cmdTapeBack_Click();

    const TapeGroupState &groupState() const { return group_; }

Q_SIGNALS:
    void groupStateChanged();

private:
    void setGroup(const TapeGroupState &next);
    void engineUsableChanged();
    bool osRefusesTape() const;
    void playBefore(const QString &file, const QString &channel);
    QString textAt(int pos) const;
    void loadEnglish(const QString &folder, int route);
    void dropEnglishDue();
    // Drops the English text not yet spoken and stops the one being spoken.
    void stopEnglish();
    void followJapanese();
    // Hands the engine the texts the next "送り" and "戻し" will speak.
    void prepareNextTexts();

    VoiceEngineFactory createEngine_;
    PlaySound playSound_;
    const settings::SettingsModel &model_;
    OsName osName_;
    std::unique_ptr<VoiceEngine> engine_;
    std::vector<TapeRow> rows_;
    std::unique_ptr<VoiceEngine> english_;
    std::vector<QString> englishTexts_; // by record, from 0
    QString englishDue_;                // spoken once the Japanese has ended
    QTimer englishFollow_;
    int tapePos_ = 0;
    bool displayCleared_ = false;
    bool lastLoadFailed_ = false;
    // The only state of the group: the group widgets only show it.
    TapeGroupState group_;
};

} // namespace announce
