// The board's digit formats and place as the settings model holds them:
// written to the model as they change on the board, shown on the board as
// the model receives them.
#include "board/board_settings_link.h"
#include "board/fare_board.h"
#include "controls/seven_segment.h"
#include "settings/settings_model.h"

#include <QTest>
#include <gmock/gmock.h>

namespace {

class BoardSettingsLinkTest : public ::testing::Test {
protected:
    // Panels are numbered from 1 and the stored array from 0, so k must be at least 1.
    settings::DegitPanelInfo formatOf(int k) const { return model.degitPanels()[std::size_t(k - 1)]; }

    void doubleClick(int k) { QTest::mouseDClick(board.farePanel(k), Qt::LeftButton, {}, QPoint(10, 10)); }

    settings::SettingsModel model;
    board::FareBoard board;
    // Built last from references to the board and the model, and therefore destroyed first.
    board::BoardSettingsLink link{board, model};
};

// One pixel is 15 twips, and the result is rounded to the nearest pixel rather than cut off: 1507
// / 15 is 100.47 and gives 100, 1508 / 15 is 100.53 and gives 101. Negative places follow the same
// rule, so -7 gives 0 and -8 gives -1.
TEST_F(BoardSettingsLinkTest, AStoredPlaceMovesTheBoardToTheNearestPixel)
{
    struct Case {
        settings::FormInfo twips;
        QPoint pos;
    };
    const Case cases[] = {
        {{1500, 555}, {100, 37}},
        {{-150, 12000}, {-10, 800}},
        {{1507, 1508}, {100, 101}},
        {{-7, -8}, {0, -1}},
        {{0, 0}, {0, 0}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(model.setFormInfo(c.twips));
        EXPECT_EQ(board.pos(), c.pos) << c.twips.BoardLeft << ", " << c.twips.BoardTop;
    }
}

TEST_F(BoardSettingsLinkTest, MovingTheShownBoardWritesItsPlaceInTwips)
{
    board.show();
    for (const QPoint pos : {QPoint(100, 37), QPoint(-10, 800), QPoint(30, 45)}) {
        board.move(pos);
        // The opposite direction is exact: pixel (100, 37) is stored as 1500 and 555.
        EXPECT_EQ(model.formInfo(), (settings::FormInfo{pos.x() * 15, pos.y() * 15})) << pos.x() << ", " << pos.y();
    }
}

TEST_F(BoardSettingsLinkTest, AStoredFormatShowsOnItsPanelWhichKeepsItsValue)
{
    board.farePanel(12)->setValue(120);
    // The three numbers are Shift, ZeroMode and FillZero, in that order. They all differ, so a
    // mix-up of two fields would show.
    ASSERT_TRUE(model.setDegitPanel(12, {1, 2, 3}));
    const controls::M_Degit &panel = *board.farePanel(12);
    EXPECT_EQ(panel.Shift(), 1);
    EXPECT_EQ(panel.ZeroMode(), 2);
    EXPECT_EQ(panel.FillZero(), 3);
    EXPECT_EQ(panel.Value(), QVariant(120));
    // A separate panel given the same format by hand. Equal images prove that the format was drawn
    // and not merely stored; style 1 is the one the fare panels have.
    controls::M_Degit reference;
    reference.setDegitStyle(1);
    reference.setShift(1);
    reference.setFillZero(3);
    reference.setZeroMode(2);
    reference.setValue(120);
    EXPECT_EQ(panel.image(), reference.image());
    EXPECT_EQ(board.farePanel(11)->Shift(), 0) << "the other panels keep theirs";
    EXPECT_EQ(formatOf(12), (settings::DegitPanelInfo{1, 2, 3})) << "nothing half-applied is written back";
}

TEST_F(BoardSettingsLinkTest, AConfirmedDoubleClickWritesEveryPanelsFormat)
{
    // Stands in for the modal dialog. It edits the clicked panel through the setters and returns 1
    // for confirmed, after which the format of panel 37 is expected on all the others.
    board.setSettingsDialog([](controls::M_Degit &panel) {
        panel.setZeroMode(1);
        panel.setShift(2);
        panel.setFillZero(1);
        return 1;
    });
    doubleClick(37);
    for (int k = 1; k <= settings::PanelCount; ++k)
        ASSERT_EQ(formatOf(k), (settings::DegitPanelInfo{2, 1, 1})) << k;
}

// The real dialog stores its values in the clicked panel without the
// setters, whatever its result; a cancelled one leaves the others alone.
TEST_F(BoardSettingsLinkTest, ACancelledDoubleClickWritesOnlyTheClickedPanel)
{
    board.setSettingsDialog([](controls::M_Degit &panel) {
        // The stored values are read, altered and applied as a whole, so Shift and ZeroMode keep
        // their 0 while FillZero becomes 3. The returned 0 means cancelled.
        QVariantMap stored = panel.storedSettings();
        stored.insert(QStringLiteral("FillZero"), 3);
        panel.applyStoredSettings(stored);
        return 0;
    });
    doubleClick(37);
    EXPECT_EQ(formatOf(37), (settings::DegitPanelInfo{0, 0, 3}));
    EXPECT_EQ(formatOf(36), (settings::DegitPanelInfo{0, 0, 0}));
}

TEST_F(BoardSettingsLinkTest, TheLampTestLeavesTheStoredFormatsAlone)
{
    ASSERT_TRUE(model.setDegitPanel(5, {1, 3, 2}));
    // Connected after the format for panel 5 is stored, so that write is not counted and anything
    // above zero comes from the loop.
    int changes = 0;
    QObject::connect(&model, &settings::SettingsModel::changed, [&changes] { ++changes; });
    for (int k = 1; k <= settings::PanelCount; ++k) {
        board.farePanel(k)->ResetDegit(-1);
        board.farePanel(k)->ResetDegit(0);
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(formatOf(5), (settings::DegitPanelInfo{1, 3, 2}));
}

} // namespace
