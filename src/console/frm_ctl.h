#pragma once
// frmCtl, the operation panel "集中操作盤": route entry and reset, stepping
// and display clear, the backlight, the scroll bars of the stop-name line,
// the late-night switch, the ticket preview, the options and version
// buttons and the quit confirmation. It drives the board through BoardView,
// reads every option from the settings model and plays its key and step
// sounds on the sound player it is given.
//
// Hook points for the parts that attach to it: TapeHooks (announcements),
// PreviewDrawer and companyList() (ticket plug-ins), settingsRequested()
// (the options dialog), setShutdown() (what the end of the program runs).

#include "console/preview_box.h"
#include "fare/display_data.h"
#include "fare/fare_table.h"
#include "fare/keypad.h"
#include "timing/clock.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QStyle;
class QScrollBar;

namespace settings {
class SettingsModel;
}
namespace sound {
class SoundPlayer;
}

namespace console {

class BoardView;
class DigitWheel;
class EntryFrame;
class PanelSettingsLink;
class TapeHooks;

class FrmCtl : public QWidget {
    Q_OBJECT
public:
    // Asks whether to end the program; true for yes.
    using QuitQuestion = std::function<bool(QWidget *parent)>;

    FrmCtl(settings::SettingsModel &model, BoardView &board, sound::SoundPlayer &player, QWidget *parent = nullptr);
    ~FrmCtl() override;

    // The announcement player; null detaches it. Set before Form_Load.
    void setTapeHooks(TapeHooks *hooks);
    void setPreviewDrawer(PreviewDrawer drawer) { previewDrawer_ = std::move(drawer); }
    void setQuitQuestion(QuitQuestion question) { quitQuestion_ = std::move(question); }
    // Runs once the quit is confirmed, before the event loop ends.
    void setShutdown(std::function<void()> shutdown) { shutdown_ = std::move(shutdown); }
    // The clock that the lamp test and the synchronous step sound wait on;
    // the real clock unless a recording puts in its own.
    void setClock(timing::Clock &clock) { clock_ = &clock; }

    // The board's caption, the rounded keypad keys, the tape group.
    void Form_Load();
    // Moves the window so that its frame sits in the bottom-right corner of
    // the screen's available area.
    void placeAtBottomRight();
    // The panel's place as the user left it: while it stands moved aside for
    // the opened preview, the place it had before.
    QPoint userPosition() const;
    // Moves the panel to a place of the user's (a stored one); with the
    // preview open it moves aside as far as the preview needs.
    void placeAt(QPoint userPlace);

    // Shows row n of the fare table on the board.
    void DispData(int n);
    // Applies backlight mode 0 OFF, 1 ON1, 2 ON2 and selects its button.
    void Option4_Click(int index);
    // The selected backlight button, 0..2.
    int backlightMode() const;

    QGroupBox *tapeGroup() const { return tapeGroup_; }
    // The tape's ■, which also ends a wait for a synchronous sound.
    const QPushButton *tapeStopButton() const { return tapeButtons_[2]; }
    QComboBox *companyList() const { return companyList_; }
    PreviewBox *previewBox() const { return previewBox_; }
    const fare::FareTable &fareTable() const { return table_; }
    const fare::RouteState &routeState() const { return route_; }
    const QString &RouteSetDate() const { return routeSetDate_; }
    qint16 KeypadTarget() const { return keypad_.KeypadTarget(); }
    int KeypadIndex() const { return keypadIndex_; }
    TapeHooks &tapeHooks() const { return *tape_; }

public Q_SLOTS:
    void Frame1_DblClick(int index);
    void CommandButton1_Click(int index);
    void List2_Click();
    void List3_Click();
    // The reset: 0 from the list frame, 1 from the keypad frame.
    void Command1_Click(int index);
    // 1 steps forward, 0 back.
    void Command2_Click(int index);
    void Check1_Click();
    void HScroll1_Change(int index);
    void Check4_Click();
    void Command4_Click();
    void Command8_Click();
    void MnuHideCopy_Click();

Q_SIGNALS:
    // "設定...": the options dialog is shown modally by whoever listens; the
    // board and the panel are disabled meanwhile.
    void settingsRequested();
    // The entry frame last sent to the back (KeypadIndex) changed.
    void keypadIndexChanged(int index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createEntryFrames();
    void createListFrame(QFrame *frame);
    void createKeypadFrame(QFrame *frame);
    void createDriveControls();
    void createTapeGroup();
    void createBacklight();
    void createScrollFrame();
    void createPreview();
    void createShortcuts(QWidget &window);
    void setPreviewOpen(bool open);
    void moveAsideForPreview(int newWidth);
    void comeBackFromPreview();

    void loadEnglishNames(const QString &folder, const QString &routeDigits);
    void runReset(const QString &routeDigits, const QString &positionText);
    void lampTest();
    void playStepSound(const QString &file, bool sync);
    void setDisplayLocked(bool locked);
    QString failureTitle() const;
    void showFailure(const QString &description);
    bool confirmQuit();
    void quit();

    settings::SettingsModel &model_;
    BoardView &board_;
    sound::SoundPlayer &player_;
    std::unique_ptr<TapeHooks> noTape_;
    TapeHooks *tape_ = nullptr;
    PreviewDrawer previewDrawer_;
    QuitQuestion quitQuestion_;
    std::function<void()> shutdown_;
    timing::Clock *clock_ = &timing::realClock();

    fare::FareTable table_;
    fare::RouteState route_;
    fare::Keypad keypad_;
    QString routeSetDate_;
    std::map<int, QString> englishNames_; // the route's English stop names by row
    int keypadIndex_ = 0;
    bool quitting_ = false;
    // Where the panel was and where it went when it moved aside for the
    // opened preview.
    struct PreviewAside {
        QPoint userPlace;
        QPoint aside;
    };
    std::optional<PreviewAside> previewAside_;

    // Members by role; each control's objectName is its name on the drawings
    // (Frame1_0, List2_3, Check1 ...), which tests and the settings use.
    std::array<EntryFrame *, 2> entryFrames_{};        // Frame1(0) lists, Frame1(1) keypad
    bool listFrameMade_ = false;                       // the lists' controls, made on first view
    std::array<DigitWheel *, 5> routeWheels_{};        // List2(0..4)
    std::array<DigitWheel *, 3> stopWheels_{};         // List3(0..2)
    std::array<QPushButton *, 2> resetButtons_{};      // Command1(0), Command1(1)
    std::array<QLabel *, 3> keypadLabels_{};           // Label2(0..2): route, "-", stop
    std::array<QPushButton *, 12> keypadKeys_{};       // CommandButton1(0..11)
    QPushButton *displayClearButton_ = nullptr;        // Check1
    std::array<QPushButton *, 2> stepButtons_{};       // Command2(0) back, Command2(1) forward
    QStyle *groupFrameStyle_ = nullptr;                // the two group boxes' style
    QGroupBox *tapeGroup_ = nullptr;                   // grpM_Tape
    std::array<QPushButton *, 4> tapeButtons_{};       // cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet
    QGroupBox *backlightFrame_ = nullptr;              // Frame2
    std::array<QPushButton *, 3> backlightButtons_{};  // Option4(0..2)
    QButtonGroup *backlightGroup_ = nullptr;
    QFrame *scrollFrame_ = nullptr;                    // Frame6
    std::array<QScrollBar *, 2> scrollBars_{};         // HScroll1(0) speed, HScroll1(1) wait
    std::array<QLabel *, 2> scrollValueLabels_{};      // Label1(0..1)
    QCheckBox *lateNightBox_ = nullptr;                // Check2
    QPushButton *previewSwitch_ = nullptr;             // Check4
    QPushButton *settingsButton_ = nullptr;            // Command4
    QPushButton *versionButton_ = nullptr;             // Command8
    PreviewBox *previewBox_ = nullptr;                 // picSeirikenPrev
    QComboBox *companyList_ = nullptr;                 // Combo1
    QMenu *previewMenu_ = nullptr;                     // MnuHide
    std::unique_ptr<PanelSettingsLink> settingsLink_;
};

} // namespace console
