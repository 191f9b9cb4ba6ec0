// The board's own state: panel zeroing and the picture behind the panels.
#include "board/board_layout.h"
#include "board/fare_board.h"
#include "board/panel_picture.h"
#include "controls/seven_segment.h"

#include <gmock/gmock.h>

namespace {

TEST(BoardState, ZeroingSetsEveryFarePanelToTheIntegerZero)
{
    board::FareBoard board;
    // Mixes types and values so that no panel starts at zero: odd panels get a string, even ones
    // an integer such as 25 for panel 2. The spare panel 0 gets 5, which the last check relies on.
    for (int k = 0; k <= 70; ++k)
        board.farePanel(k)->setValue(k % 2 ? QVariant(QStringLiteral("8888")) : QVariant(k * 10 + 5));
    board.ZeroFarePanels();
    for (int k = 1; k <= 70; ++k) {
        const QVariant value = board.farePanel(k)->Value();
        // The type is checked too, because a string "0" would also convert to 0.
        EXPECT_THAT(value.typeId(), ::testing::AnyOf(QMetaType::Short, QMetaType::Int)) << k;
        EXPECT_EQ(value.toInt(), 0) << k;
    }
    EXPECT_EQ(board.farePanel(0)->Value(), QVariant(5)) << "the spare panel is not a fare panel";
}

TEST(PanelPicture, BuiltInPictureFitsTheBoardAndMarksEveryPanel)
{
    const QImage picture = board::builtInPanelPicture();
    ASSERT_EQ(picture.size(), QSize(599, 410));
    for (int k = 1; k <= 70; ++k) {
        // One pixel larger than the panel on each side, since the panel itself covers the rest.
        // For panel 1 the tested corners are (24, 126) and (77, 147).
        const QRect slot = board::layout::panelRect(k).adjusted(-1, -1, 1, 1);
        for (QPoint edge : {slot.topLeft(), slot.bottomRight()})
            EXPECT_EQ(picture.pixelColor(edge), QColor(Qt::black)) << "slot of panel " << k;
    }
    // The rim is lighter than the board so the cut corners show.
    EXPECT_GT(qGray(picture.pixel(1, 0)), 100);
    EXPECT_GT(qGray(picture.pixel(598, 409)), 100);
}

TEST(PanelPicture, BoardPaintsItsPictureBehindThePanels)
{
    board::FareBoard board;
    EXPECT_EQ(board.Picture(), board::builtInPanelPicture());
    const QPoint open(300, 95); // between the stop-name line and the first row
    // grab() renders the board without showing it, so the pixel is what the board paints at a spot
    // free of child widgets.
    EXPECT_EQ(board.grab().toImage().pixelColor(open), board::builtInPanelPicture().pixelColor(open));

    // A single colour found nowhere in the expected panel, so one pixel tells whether picture or
    // panel is on top.
    QImage plain(599, 410, QImage::Format_RGB32);
    plain.fill(QColor(10, 200, 30));
    board.setPicture(plain);
    EXPECT_EQ(board.Picture(), plain);
    const QImage shown = board.grab().toImage();
    EXPECT_EQ(shown.pixelColor(open), QColor(10, 200, 30));
    EXPECT_NE(shown.pixelColor(board::layout::panelRect(1).center()), QColor(10, 200, 30))
        << "the panels lie over the picture";
}

} // namespace
