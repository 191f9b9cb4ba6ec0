#pragma once
// The board and the operation panel built as mirune builds them, for a
// scripted recording: on the offscreen platform, on a virtual clock, with
// the sound player on an output the recorder pulls. The script's commands
// press the panel's own controls, as a user would.

#include "app/announce_tape.h"
#include "app/board_view_adapter.h"
#include "board/fare_board.h"
#include "console/frm_ctl.h"
#include "record/recorded_run.h"
#include "settings/settings_model.h"
#include "sound/offline_output.h"
#include "sound/sound_player.h"
#include "timing/clock.h"

#include <QString>

#include <memory>
#include <optional>

namespace app {

class RecordingSession final : public record::RecordedRun {
public:
    RecordingSession();
    ~RecordingSession() override;
    RecordingSession(const RecordingSession &) = delete;
    RecordingSession &operator=(const RecordingSession &) = delete;

    // Runs the start of the program with the settings file at path (when
    // empty, the one mirune beside this program uses). A file that cannot be
    // used gives its message.
    std::optional<QString> start(const QString &settingsFile);
    timing::VirtualClock &clock() { return clock_; }

    std::optional<QString> refusal(const record::ScriptCommand &command) override;
    void perform(const record::ScriptCommand &command) override;
    QImage frame() override;
    void mix(float *out, std::size_t frames) override;
    bool soundPlaying() override;
    std::optional<QString> takeMessage() override;
    int currentStop() override;
    bool atLastStop() override;
    bool tapeReady() override;

private:
    void press(const QString &name);
    void tickClockPanels();

    timing::VirtualClock clock_;
    settings::SettingsModel model_;
    sound::OfflineOutput *audio_;
    sound::SoundPlayer player_;
    board::FareBoard board_;
    BoardViewAdapter boardView_;
    // The tape outlives the panel that points at it.
    std::unique_ptr<AnnounceTape> tape_;
    console::FrmCtl panel_;
    qint64 clockSecond_ = -1;
};

} // namespace app
