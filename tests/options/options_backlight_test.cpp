// OK with the whole program's wiring: the options applied to the board and
// then the operation panel's backlight routine, which loads the picture of
// the mode in force.
#include "app/apply_options.h"
#include "app/board_view_adapter.h"
#include "board/board_layout.h"
#include "board/fare_board.h"
#include "console/frm_ctl.h"
#include "dialog_fixture.h"
#include "options/options_dialog.h"
#include "sound/sound_player.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using options::testing::clickIndicator;

class Backlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        backlight.mode = [this] { return panel.backlightMode(); };
        backlight.apply = [this](int mode) { panel.Option4_Click(mode); };
        QObject::connect(&dialog, &options::OptionsDialog::applied, &board,
                         [this] { app::SetProp(board, model, backlight); });
        panel.Form_Load();
        dialog.SetProp();
        dialog.show();
    }

    template <class W = QWidget>
    W *find(QWidget &window, const char *name)
    {
        W *w = window.findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QRgb boardPixel(QPoint at) { return board.grab().toImage().pixel(at) & 0xFFFFFF; }

    QTemporaryDir dir;
    settings::SettingsModel model;
    // No sound device: these tests play no sound.
    sound::SoundPlayer player{nullptr};
    board::FareBoard board;
    app::BoardViewAdapter view{board};
    console::FrmCtl panel{model, view, player};
    options::OptionsDialog dialog{model};
    app::Backlight backlight;
};

TEST_F(Backlight, AUserPictureForTheModeInForceShowsAtOk)
{
    // A plain picture the size of the board; the built-in one is never plain.
    QImage user(board::layout::boardSize(), QImage::Format_RGB32);
    user.fill(QColor(0x20, 0xC0, 0x40));
    const QString file = dir.filePath(QStringLiteral("on1.bmp"));
    ASSERT_TRUE(user.save(file));
    const QPoint picturePoint(300, 95);
    const QRgb builtIn = boardPixel(picturePoint);
    ASSERT_NE(builtIn, qRgb(0x20, 0xC0, 0x40) & 0xFFFFFF);

    QTest::mouseClick(find(panel, "Option4_1"), Qt::LeftButton);
    QTest::mouseClick(find(dialog, "Option1_1"), Qt::LeftButton);
    clickIndicator(find(dialog, "Option3_1"));
    clickIndicator(find(dialog, "Option3_2"));
    QTest::keyClicks(find(dialog, "txtSelectPanel_1"), file);
    EXPECT_EQ(boardPixel(picturePoint), builtIn) << "nothing reaches the board before OK";

    QTest::mouseClick(find(dialog, "Command4"), Qt::LeftButton);
    EXPECT_EQ(boardPixel(picturePoint), qRgb(0x20, 0xC0, 0x40) & 0xFFFFFF);
    // The labels are coloured for ON1 by both steps.
    EXPECT_EQ(board.seiriNumLabel(1)->palette().color(QPalette::WindowText), QColor(0xC0, 0xFF, 0xC0));

    // OFF keeps its built-in picture.
    QTest::mouseClick(find(panel, "Option4_0"), Qt::LeftButton);
    EXPECT_EQ(boardPixel(picturePoint), builtIn);
}

} // namespace
