// The settings file at the start of the real program's windows, offscreen:
// the board, the operation panel and the options dialog wired as main()
// wires them, the start run to its end with the file read last. The dialog
// is built afterwards, when it would first open, and shows what was loaded.
#include "app/board_view_adapter.h"
#include "app/options_on_demand.h"
#include "app/settings_file_wiring.h"
#include "app/startup.h"
#include "board/board_settings_link.h"
#include "board/fare_board.h"
#include "console/frm_ctl.h"
#include "controls/seven_segment.h"
#include "options/options_dialog.h"
#include "settings/settings_file.h"
#include "sound/sound_player.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace app {
namespace {

using ::testing::HasSubstr;

class ProgramSettings : public ::testing::Test {
protected:
    ProgramSettings()
    {
        backlight.mode = [this] { return panel.backlightMode(); };
        backlight.apply = [this](int mode) { panel.Option4_Click(mode); };
        windows = settingsFileWindows(panel, model, backlight, setProp);
        windows.showError = [this](const QString &message) { errors << message; };
    }

    void start(const std::optional<settings::Settings> &stored)
    {
        if (stored) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*settings::encodeSettingsFile(*stored, nullptr));
        }
        runStartup(board, panel, player, model, setProp, [this] { LoadSettingsFile(board, model, path, windows); });
        ASSERT_FALSE(options.isBuilt()) << "nothing of the start needs the dialog";
    }

    template <class W = QWidget>
    W *in(QWidget &window, const char *name)
    {
        W *widget = window.findChild<W *>(QLatin1String(name));
        if (!widget)
            ADD_FAILURE() << "no control " << name;
        return widget;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mirune.in4"));
    settings::SettingsModel model;
    // No sound device: these tests play no sound.
    sound::SoundPlayer player{nullptr};
    board::FareBoard board;
    board::BoardSettingsLink boardSettings{board, model};
    BoardViewAdapter boardView{board};
    console::FrmCtl panel{model, boardView, player};
    Backlight backlight;
    int applied = 0;
    const std::function<void()> setProp = [this] {
        ++applied;
        SetProp(board, model, backlight);
    };
    OptionsOnDemand options{model, panel, setProp};
    options::OptionsDialog &dialog() { return options.dialog(); }
    SettingsFileWindows windows;
    QStringList errors;
};

TEST_F(ProgramSettings, WithoutAFileEverySettingIsItsDefaultAndThePanelsShowZero)
{
    start(std::nullopt);
    EXPECT_TRUE(errors.isEmpty());
    settings::Settings expected = settings::firstRunSettings(QDate::currentDate());
    expected.ctrlDataInfo.CtlLeft = model.ctrlDataInfo().CtlLeft;  // where the panel was placed
    expected.ctrlDataInfo.CtlTop = model.ctrlDataInfo().CtlTop;
    EXPECT_EQ(model.settings(), expected);
    EXPECT_EQ(model.chimeiInfo().TsugiwaMode, -1);
    for (int k = 1; k <= settings::PanelCount; ++k)
        ASSERT_EQ(board.farePanel(k)->Value().toInt(), 0) << k;
    EXPECT_EQ(in<QScrollBar>(panel, "HScroll1_0")->value(), 1);
}

// The second choice of a pair comes back with the per-mode frames in view,
// and the user's picture shows under the backlight in force.
TEST_F(ProgramSettings, ASecondChoiceComesBackWithItsFramesAndPicture)
{
    QImage picture(599, 410, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString picturePath = dir.filePath(QStringLiteral("off.bmp"));
    ASSERT_TRUE(picture.save(picturePath));
    settings::Settings s = settings::firstRunSettings(QDate(2026, 12, 20));
    s.panelInfo.PanelAuto = settings::NotChosen;
    s.panelInfo.PanelPerMode = settings::Chosen;
    s.panelInfo.PanelOffBuiltIn = settings::NotChosen;
    s.panelInfo.PanelOffUser = settings::Chosen;
    s.panelInfo.PanelOffFile = picturePath;
    s.panelInfo.SeiriNumStyle = 3;
    s.soundInfo.StepSoundColumn = 70;
    s.ctrlDataInfo.ScrollSpeed = 400;
    s.ctrlDataInfo.PreviewOpen = settings::CheckOn;
    start(s);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(in<QAbstractButton>(dialog(), "Option3_1")->isChecked());
    EXPECT_TRUE(in<QAbstractButton>(dialog(), "Option3_6")->isChecked());
    EXPECT_FALSE(in<QAbstractButton>(dialog(), "Option3_0")->isChecked());
    for (const char *frame : {"Frame6_0", "Frame6_1", "Frame6_2"}) {
        EXPECT_FALSE(in(dialog(), frame)->isHidden()) << frame;
        EXPECT_TRUE(in(dialog(), frame)->isEnabled()) << frame;
    }
    EXPECT_EQ(in<QComboBox>(dialog(), "Combo1")->currentIndex(), 70);
    EXPECT_EQ(in<QScrollBar>(panel, "HScroll1_0")->value(), 400);
    EXPECT_TRUE(in<QAbstractButton>(panel, "Check4")->isChecked());
    ASSERT_EQ(panel.backlightMode(), 0);
    EXPECT_EQ(board.Picture().pixel(300, 200), QColor(Qt::red).rgb());
    EXPECT_EQ(applied, 2);  // the first-run defaults and the end of the load
}

// The panel page and the colours are in; the stop-name page stops at its
// font list, so the sound page, the operation panel's state and SetProp
// never come.
TEST_F(ProgramSettings, AListIndexOutsideItsListStopsTheLoadWithTheBox)
{
    settings::Settings s = settings::firstRunSettings(QDate(2026, 12, 20));
    s.panelInfo.SeiriNumStyle = 3;
    s.degitInfo.DegitLitColor = 0x0000FF;
    s.chimeiInfo.ChimeiFontMode = 7;
    s.soundInfo.StepSoundColumn = 70;
    s.ctrlDataInfo.ScrollSpeed = 400;
    const QString labelBefore = board.seiriNumLabel(1)->text();
    start(s);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_THAT(errors[0].toStdString(), HasSubstr("エラー Code:380\r\n内容:"));
    EXPECT_THAT(errors[0].toStdString(), HasSubstr("ChimeiFontMode の値 7"));
    EXPECT_EQ(in<QComboBox>(dialog(), "Combo2")->currentIndex(), 3);
    EXPECT_EQ(model.degitInfo().DegitLitColor, 0x0000FFu);
    EXPECT_EQ(in<QComboBox>(dialog(), "Combo3")->currentIndex(), -1);
    EXPECT_EQ(in<QComboBox>(dialog(), "Combo1")->currentIndex(), 0);
    EXPECT_EQ(in<QScrollBar>(panel, "HScroll1_0")->value(), 1);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(board.seiriNumLabel(1)->text(), labelBefore);
}

} // namespace
} // namespace app
