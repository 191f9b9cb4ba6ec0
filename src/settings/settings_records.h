#pragma once
// The records that carry every user setting, in the grouping and field order
// the settings file stores them. A default-constructed record holds the
// first-run values; the two that depend on the day and the screen are filled
// in by firstRunSettings().

#include "setting_kinds.h"

#include <QDate>
#include <QPoint>
#include <QString>

#include <array>

namespace settings {

inline constexpr int PanelCount = 70;
inline constexpr int CustomColourCount = 17;

// Options dialog, page of the data folders.
struct FolderInfo {
    QString FareDataFolder;
    QString TapeDataFolder;
    bool operator==(const FolderInfo &) const = default;
};

// Options dialog, page of the panel and the ticket-number labels.
struct PanelInfo {
    Check UseSeiriNum = CheckOn;
    ColorRef SeiriNumColorOff = 0xFFFFFF;
    ColorRef SeiriNumColorOn1 = 0xC0FFC0;
    ColorRef SeiriNumColorOn2 = 0xC0FFC0;
    ListIndex SeiriNumStyle = 0;
    Check SeiriNumZeroPad = CheckOff;
    Choice PanelAuto = Chosen;
    Choice PanelPerMode = NotChosen;
    Choice PanelOffBuiltIn = Chosen;
    Choice PanelOffUser = NotChosen;
    Choice PanelOn1BuiltIn = Chosen;
    Choice PanelOn1User = NotChosen;
    Choice PanelOn2BuiltIn = Chosen;
    Choice PanelOn2User = NotChosen;
    QString PanelOffFile;
    QString PanelOn1File;
    QString PanelOn2File;
    bool operator==(const PanelInfo &) const = default;
};

// Options dialog, page of the digit colours and the information digits.
struct DegitInfo {
    ColorRef DegitBackColor = 0x808080;
    ColorRef DegitUnlitColor = 0x969696;
    ColorRef DegitLitColor = 0x72D2F8;
    Check ShowStopOrder = CheckOff;
    ListIndex StopOrderPanel = 0;     // 0..69 = fare panel 1..70
    Check StopOrderFromZero = CheckOff;
    Check ShowSeiriNo = CheckOff;
    ListIndex SeiriNoPanel = 0;
    Check ShowRouteNo = CheckOff;
    ListIndex RouteNoPanel = 0;
    Check ShowDataColumn = CheckOff;
    ListIndex DataColumnNo = 0;       // 0..149 = column 1..150
    ListIndex DataColumnPanel = 0;
    bool operator==(const DegitInfo &) const = default;
};

// Options dialog, page of the stop-name line. Nothing selects an entry of the
// three font and prefix lists until a settings file is loaded, hence -1.
struct ChimeiInfo {
    ColorRef ChimeiBackColor = 0x808080;
    ColorRef ChimeiForeColor = 0x00FFFF;
    ListIndex ChimeiFontMode = NoEntry;
    Check ChimeiFontBold = CheckOff;
    ListIndex TsugiwaMode = NoEntry;
    ColorRef TsugiwaColor = 0x00FFFF;
    ListIndex TsugiwaFontMode = NoEntry;
    Check TsugiwaBold = CheckOff;
    bool operator==(const ChimeiInfo &) const = default;
};

// Options dialog, page of the sounds; an empty path plays nothing.
struct SoundInfo {
    QString RouteSetSound;
    QString ResetSound;
    Choice StepSoundAlways = Chosen;
    Choice StepSoundByColumn = NotChosen;
    Choice StepSoundSync = NotChosen;
    Choice StepSoundAsync = Chosen;
    QString StepSound;
    ListIndex StepSoundColumn = 0;    // 0..149 = column 1..150
    QString StepSound1;
    QString StepSound2;
    QString StepSound3;
    Choice TapeSoundAlways = Chosen;
    Choice TapeSoundByFlag = NotChosen;
    Choice TapeSoundSync = Chosen;
    Choice TapeSoundAsync = NotChosen;
    QString TapeSound;
    QString TapeSound1;
    QString TapeSound2;
    QString TapeSound3;
    bool operator==(const SoundInfo &) const = default;
};

// Options dialog, page of the numbered-ticket preview.
struct SeiriPrevInfo {
    Check UseSeiriPrev = CheckOff;
    QString SeiriPlgPath;
    Choice DateEachPrint = Chosen;
    Choice DateAtRouteSet = NotChosen;
    Choice DateFixed = NotChosen;
    QString FixedDate;                // "yyyy/mm/dd"
    bool operator==(const SeiriPrevInfo &) const = default;
};

// The operation panel's own state.
struct CtrlDataInfo {
    qint16 KeypadIndex = 0;           // route-entry frame double-clicked last
    qint32 ScrollSpeed = 1;           // 1..2000
    qint32 ScrollWait = 0;            // 0..3000
    Check LateNightFare = CheckOff;
    Check PreviewOpen = CheckOff;
    Position CtlLeft = 0;
    Position CtlTop = 0;
    bool operator==(const CtrlDataInfo &) const = default;
};

// The board window's position.
struct FormInfo {
    Position BoardLeft = 0;
    Position BoardTop = 0;
    bool operator==(const FormInfo &) const = default;
};

// One fare panel's digit properties, edited by double-clicking the panel.
struct DegitPanelInfo {
    qint16 Shift = 0;
    qint16 ZeroMode = 0;
    qint16 FillZero = 0;
    bool operator==(const DegitPanelInfo &) const = default;
};

// The colour chooser's custom-colour table.
using CustColors = std::array<ColorRef, CustomColourCount>;
// Entry k - 1 belongs to fare panel k.
using DegitPanels = std::array<DegitPanelInfo, PanelCount>;

struct Settings {
    FolderInfo folderInfo;
    PanelInfo panelInfo;
    DegitInfo degitInfo;
    ChimeiInfo chimeiInfo;
    SoundInfo soundInfo;
    SeiriPrevInfo seiriPrevInfo;
    CtrlDataInfo ctrlDataInfo;
    FormInfo formInfo;
    CustColors custColors{};
    DegitPanels degitPanels{};
    bool operator==(const Settings &) const = default;
};

// The values in force when no settings file exists. The fixed date starts as
// the day the program started, and the operation panel starts wherever the
// board puts it (the bottom-right corner of the screen, known only to the
// window that measures it).
Settings firstRunSettings(const QDate &today, QPoint operationPanelTopLeft = {});

// The date text of FixedDate: "yyyy/mm/dd".
QString fixedDateText(const QDate &date);

} // namespace settings
