// Route entry and the reset: the two entry frames, the keypad, the digit
// wheels and the sequence that loads a route and restarts the board.
#include "console/frm_ctl.h"

#include "console/board_view.h"
#include "console/digit_wheel.h"
#include "console/entry_frame.h"
#include "console/input_pause.h"
#include "console/tape_hooks.h"
#include "fare/display_options.h"
#include "fare/route_file.h"
#include "fare/route_load.h"
#include "fare/route_load_failure_box.h"
#include "fare/route_names.h"
#include "fare/stepping.h"
#include "settings/settings_model.h"
#include "sound/sound_player.h"

#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace console {

namespace {

constexpr int kLampTestMs = 3000;
const QString kKeyChannel = QStringLiteral("S1");

QString withSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    // A folder typed the Windows way ends in "\", which is part of the name
    // outside Windows; "/" separates everywhere.
    if (folder.endsWith(u'\\'))
        return folder.chopped(1) + u'/';
    return folder + u'/';
}

} // namespace

void FrmCtl::Frame1_DblClick(int index)
{
    if (index < 0 || index > 1)
        return;
    // The frame double-clicked goes to the back; the other one is in view.
    // The list frame, hidden at most starts, gets its eight wheels (list
    // widgets) only then.
    if (index == 1)
        createListFrame(entryFrames_[0]);
    entryFrames_[std::size_t(index)]->hide();
    entryFrames_[std::size_t(1 - index)]->show();
    entryFrames_[std::size_t(1 - index)]->raise();
    if (keypadIndex_ != index) {
        keypadIndex_ = index;
        Q_EMIT keypadIndexChanged(index);
    }
}

void FrmCtl::CommandButton1_Click(int index)
{
    // Every key sounds, also one that is then ignored.
    player_.PlaySnd(model_.soundInfo().ResetSound, kKeyChannel, false, 0);
    keypad_.press(index);
    keypadLabels_[0]->setText(keypad_.routeText());
    keypadLabels_[2]->setText(keypad_.stopText());
}

void FrmCtl::List2_Click()
{
    player_.PlaySnd(model_.soundInfo().ResetSound, kKeyChannel, false, 0);
}

void FrmCtl::List3_Click()
{
    player_.PlaySnd(model_.soundInfo().RouteSetSound, kKeyChannel, false, 0);
}

void FrmCtl::Command1_Click(int index)
{
    // The sound starts before any check and plays on through the load.
    player_.PlaySnd(model_.soundInfo().RouteSetSound, kKeyChannel, false, 0);
    if (index != 0) {
        runReset(keypad_.routeText(), keypad_.stopText());
        return;
    }
    const QString route =
        fare::joinedDigits({routeWheels_[0]->chosenDigit(), routeWheels_[1]->chosenDigit(),
                            routeWheels_[2]->chosenDigit(), routeWheels_[3]->chosenDigit(), routeWheels_[4]->chosenDigit()});
    const QString position = fare::joinedDigits(
        {stopWheels_[0]->chosenDigit(), stopWheels_[1]->chosenDigit(), stopWheels_[2]->chosenDigit()});
    runReset(route, position);
}

// The route's English stop names, from the names file beside its route
// file; a route without one has none. What is wrong in the file goes to
// stderr: the names are an extra, and the route runs without them.
void FrmCtl::loadEnglishNames(const QString &folder, const QString &routeDigits)
{
    const fare::RouteNames names =
        fare::readRouteNames(folder, fare::routeNumber(routeDigits).value_or(0), route_.RowCount);
    for (const QString &warning : names.warnings)
        std::fprintf(stderr, "mirune: %s\n", qPrintable(warning));
    englishNames_ = names.english;
}

void FrmCtl::runReset(const QString &routeDigits, const QString &positionText)
{
    const qint16 startPos = fare::startPosition(positionText);
    try {
        const settings::FolderInfo &folders = model_.folderInfo();
        tape_->LoadTapeData(withSeparator(folders.TapeDataFolder), fare::routeNumber(routeDigits).value_or(0));
        const fare::RouteLoadResult result =
            fare::LoadRouteFile(table_, route_, folders.FareDataFolder, routeDigits, startPos);
        if (!result.loaded()) {
            fare::showRouteLoadFailure(this, failureTitle(), result);
            return;
        }
        loadEnglishNames(folders.FareDataFolder, routeDigits);
        lampTest();
        stepButtons_[0]->setEnabled(true);
        stepButtons_[1]->setEnabled(true);
        displayClearButton_->setEnabled(true);
        routeSetDate_ = fare::routeSetDateText(fare::displayOptions(model_.settings()), QDate::currentDate());
        DispData(route_.CurPos + 1);
    } catch (const std::exception &failure) {
        showFailure(QString::fromLocal8Bit(failure.what()));
    }
}

// Every segment lit and "系統選別中" on the line for three seconds; the
// windows go on painting meanwhile, input waits until the end.
void FrmCtl::lampTest()
{
    board_.lampTestOn(QStringLiteral("系統選別中"));
    pauseWithoutInput(std::chrono::milliseconds(kLampTestMs), *clock_);
    board_.lampTestOff();
}

// The boxes of a failed reset carry the program's title as the board's
// caption shows it.
QString FrmCtl::failureTitle() const
{
    return board_.window()->windowTitle();
}

void FrmCtl::showFailure(const QString &description)
{
    QMessageBox box(QMessageBox::NoIcon, failureTitle(), description, QMessageBox::Ok, this);
    box.exec();
}

} // namespace console
