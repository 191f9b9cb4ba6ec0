// Driving the board: the display update, stepping forward and back and the
// display clear.
#include "console/frm_ctl.h"

#include "console/board_view.h"
#include "console/display_apply.h"
#include "console/entry_frame.h"
#include "console/held_sound.h"
#include "console/input_pause.h"
#include "console/tape_hooks.h"
#include "fare/display_options.h"
#include "fare/stepping.h"
#include "settings/settings_model.h"

#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QPushButton>

namespace console {

namespace {

const QString kStepChannel = QStringLiteral("S2");

} // namespace

// Computes the whole display afresh from row n, the current position and the present options. The
// board and preview are written in the last call, so an exception while computing leaves them as
// they were.
void FrmCtl::DispData(int n)
{
    fare::DisplayContext context;
    context.lateNight = model_.ctrlDataInfo().LateNightFare == settings::CheckOn;
    context.routeSetDate = routeSetDate_;
    context.company = static_cast<qint16>(companyList_->currentIndex());
    const fare::DisplayOptions options = fare::displayOptions(model_.settings());
    // The local time costs a look at the time zone file: only the ticket
    // preview shows it.
    if (options.usePreview)
        context.now = QDateTime::currentDateTime();
    fare::DisplayData data = fare::computeDisplay(table_, n, route_, options, context);
    if (const settings::EnglishNamesOptions &english = model_.englishNames(); english.enabled) {
        // A row without an English name is shown as computed.
        const auto name = englishNames_.find(n);
        if (name != englishNames_.end())
            fare::addEnglishName(data, n, name->second, english.prefix, english.switchSeconds);
    }
    applyDisplay(data, board_, *previewBox_, previewDrawer_);
}

void FrmCtl::Command2_Click(int index)
{
    const auto next = fare::steppedPosition(route_, index == 1 ? fare::StepDirection::Forward
                                                               : fare::StepDirection::Back);
    // There is no position to step to in this direction: no sound, and the board stays as it is.
    if (!next)
        return;
    // Stored first, because the sound and the display both look up the row of the new position.
    // Rows run one ahead of it: CurPos 3 shows row 4.
    route_.CurPos = *next;
    const fare::StepSoundOptions sound = fare::stepSoundOptions(model_.soundInfo());
    const QString file = fare::stepSoundFile(table_.row(route_.CurPos + 1), sound);
    if (!file.isEmpty())
        playStepSound(file, sound.sync);
    try {
        DispData(route_.CurPos + 1);
    } catch (const std::exception &failure) {
        // A failed display is reported to the user here instead of escaping into the event loop;
        // the step itself stays made.
        showFailure(QString::fromLocal8Bit(failure.what()));
    }
}

// A synchronous step sound holds the board until it has ended; the windows
// paint meanwhile and input waits.
void FrmCtl::playStepSound(const QString &file, bool sync)
{
    // The ■ button goes along so that it can end the wait.
    playSoundHoldingInput(player_, file, kStepChannel, sync, *clock_, tapeButtons_[2]);
}

void FrmCtl::Check1_Click()
{
    if (displayClearButton_->isChecked()) {
        board_.setCleared(true);
        setDisplayLocked(true);
        return;
    }
    // The tape hooks hear of clearing inside setDisplayLocked(), but of its end only below, once
    // the board is uncovered.
    setDisplayLocked(false);
    board_.setCleared(false);
    tape_->DisplayCleared(false);
    // Stepping was locked meanwhile, so this is the same position, computed with the options as
    // they are now.
    DispData(route_.CurPos + 1);
}

void FrmCtl::setDisplayLocked(bool locked)
{
    // Disabling an entry frame also disables the wheels, keys and reset button in it. The clear
    // button is left out, since it is the way back.
    for (QWidget *w :
         std::initializer_list<QWidget *>{entryFrames_[0], entryFrames_[1], stepButtons_[0], stepButtons_[1]})
        w->setEnabled(!locked);
    if (locked)
        tape_->DisplayCleared(true);
    scrollFrame_->setEnabled(!locked);
}

} // namespace console
