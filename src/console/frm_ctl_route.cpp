// Route entry and the reset: the two entry frames, the keypad, the digit
// wheels and the sequence that loads a route and restarts the board.
#include "console/frm_ctl.h"

#include "console/board_view.h"
#include "console/digit_wheel.h"
#include "console/entry_frame.h"
#include "console/input_pause.h"
#include "console/tape_hooks.h"
#include "controls/chimei_ctl.h"
#include "controls/seven_segment.h"
#include "fare/display_options.h"
#include "fare/route_file.h"
#include "fare/route_load.h"
#include "fare/route_load_failure_box.h"
#include "fare/stepping.h"
#include "settings/settings_model.h"
#include "sound/sound_player.h"

#include <QApplication>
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
    frame1_[std::size_t(index)]->hide();
    frame1_[std::size_t(1 - index)]->show();
    frame1_[std::size_t(1 - index)]->raise();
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
    label2_[0]->setText(keypad_.routeText());
    label2_[2]->setText(keypad_.stopText());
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
    const QString route = fare::joinedDigits({list2_[0]->chosenDigit(), list2_[1]->chosenDigit(), list2_[2]->chosenDigit(),
                                              list2_[3]->chosenDigit(), list2_[4]->chosenDigit()});
    const QString position = fare::joinedDigits({list3_[0]->chosenDigit(), list3_[1]->chosenDigit(),
                                                 list3_[2]->chosenDigit()});
    runReset(route, position);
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
            fare::showRouteLoadFailure(this, result);
            return;
        }
        lampTest();
        for (int k = 1; k <= fare::kFareColumnsShown; ++k)
            board_.farePanel(k)->setValue(0);
        command2_[0]->setEnabled(true);
        command2_[1]->setEnabled(true);
        check1_->setEnabled(true);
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
    controls::ChimeiCtl_DX *line = board_.stopNameLine();
    const qint16 savedTsugiwaMode = line->TsugiwaMode();
    line->setTsugiwaMode(0);
    line->SetChimei(QStringLiteral("系統選別中"));
    line->setTsugiwaMode(savedTsugiwaMode);
    for (int k = 1; k <= fare::kFareColumnsShown; ++k)
        board_.farePanel(k)->ResetDegit(-1);
    pauseWithoutInput(std::chrono::milliseconds(kLampTestMs), *clock_);
    line->setTsugiwaMode(savedTsugiwaMode);
}

void FrmCtl::showFailure(const QString &description)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), description, QMessageBox::Ok, this);
    box.exec();
}

} // namespace console
