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

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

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

    // The board's caption, the rounded keypad keys, the tape group.
    void Form_Load();
    // Moves the window so that its frame sits in the bottom-right corner of
    // the screen's available area.
    void placeAtBottomRight();

    // Shows row n of the fare table on the board.
    void DispData(int n);
    // Applies backlight mode 0 OFF, 1 ON1, 2 ON2 and selects its button.
    void Option4_Click(int index);
    // The selected backlight button, 0..2.
    int backlightMode() const;

    QGroupBox *tapeGroup() const { return grpM_Tape_; }
    // The tape's ■, which also ends a wait for a synchronous sound.
    const QPushButton *tapeStopButton() const { return cmdTapeStop_; }
    QComboBox *companyList() const { return combo1_; }
    PreviewBox *previewBox() const { return picSeirikenPrev_; }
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
    void keepOnScreen(int newWidth);

    void runReset(const QString &routeDigits, const QString &positionText);
    void lampTest();
    void playStepSound(const QString &file, bool sync);
    void setDisplayLocked(bool locked);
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

    fare::FareTable table_;
    fare::RouteState route_;
    fare::Keypad keypad_;
    QString routeSetDate_;
    int keypadIndex_ = 0;
    bool quitting_ = false;

    std::array<EntryFrame *, 2> frame1_{};
    std::array<DigitWheel *, 5> list2_{};
    std::array<DigitWheel *, 3> list3_{};
    std::array<QPushButton *, 2> command1_{};
    std::array<QLabel *, 3> label2_{};
    std::array<QPushButton *, 12> keys_{};
    QPushButton *check1_ = nullptr;
    std::array<QPushButton *, 2> command2_{};
    QGroupBox *grpM_Tape_ = nullptr;
    QPushButton *cmdTapeStop_ = nullptr;
    QGroupBox *frame2_ = nullptr;
    std::array<QPushButton *, 3> option4_{};
    QButtonGroup *option4Group_ = nullptr;
    QFrame *frame6_ = nullptr;
    std::array<QScrollBar *, 2> hScroll1_{};
    std::array<QLabel *, 2> label1_{};
    QCheckBox *check2_ = nullptr;
    QPushButton *check4_ = nullptr;
    QPushButton *command4_ = nullptr;
    QPushButton *command8_ = nullptr;
    PreviewBox *picSeirikenPrev_ = nullptr;
    QComboBox *combo1_ = nullptr;
    QMenu *mnuHide_ = nullptr;
    std::unique_ptr<PanelSettingsLink> settingsLink_;
};

} // namespace console
