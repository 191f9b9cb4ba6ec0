// Which controls can be used, as the boxes and options that govern them are
// changed by the user or by the model (a settings file read).
#include "dialog_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <vector>

namespace {

using options::testing::clickIndicator;
using options::testing::DialogTest;

// One governing box and the controls that follow it. The page is kept with them because it must be
// open before the box can be clicked as a user would.
struct Rule {
    int page;
    const char *governing;
    std::vector<const char *> governed;
};

TEST_F(DialogTest, EachListIsUsableExactlyWhileItsBoxIsChecked)
{
    // Check3_3 is the one box of page 2 here that governs two lists, the panel (Combo4_3) and the
    // data column (Combo4_4). Both have to switch together.
    const Rule rules[] = {
        {1, "Check1", {"Frame3", "Command5_0", "Command5_1", "Command5_2", "Combo2", "Check2"}},
        {2, "Check3_0", {"Combo4_0", "Check3_4"}},
        {2, "Check3_1", {"Combo4_1"}},
        {2, "Check3_2", {"Combo4_2"}},
        {2, "Check3_3", {"Combo4_3", "Combo4_4"}},
    };
    for (const Rule &rule : rules) {
        openPage(rule.page);
        auto *box = find<QAbstractButton>(rule.governing);
        // Each round compares first and clicks afterwards, so the starting state, the state after
        // one click and the state after two are compared. That covers both directions of the
        // switch. Comparing with isChecked() rather than a fixed value lets the rule work for
        // boxes that start on and boxes that start off.
        for (int click = 0; click < 3; ++click) {
            for (const char *name : rule.governed)
                EXPECT_EQ(find(name)->isEnabled(), box->isChecked()) << rule.governing << " -> " << name;
            clickIndicator(box);
        }
    }
    // Three clicks left every governing box checked. Check3(4) governs nothing.
    openPage(2);
    // Check3_0 starts off, so an odd number of clicks leaves it on. Without that, the check on
    // Combo4_0 below would say nothing about Check3_4.
    ASSERT_TRUE(find<QAbstractButton>("Check3_0")->isChecked());
    clickIndicator(find("Check3_4"));
    EXPECT_TRUE(find("Combo4_0")->isEnabled());
    EXPECT_EQ(model.degitInfo().StopOrderFromZero, settings::CheckOn);
}

TEST_F(DialogTest, PerModePictureFramesShowWhileTheAutomaticChoiceIsOff)
{
    openPage(1);
    const char *frames[] = {"Frame6_0", "Frame6_1", "Frame6_2"};
    // The combined condition fails if a frame is either visible or enabled, so both must be off.
    // The positive check further down uses "and", so both must be on.
    for (const char *frame : frames)
        EXPECT_FALSE(find(frame)->isVisible() || find(frame)->isEnabled()) << frame;
    clickIndicator(find("Option3_1"));
    // Typed while the frames are showing, so that there is something to lose when they are hidden
    // again. The last two checks then find the path both in the line and in the model.
    QTest::keyClicks(find("txtSelectPanel_1"), QStringLiteral("/tmp/on1.bmp"));
    for (const char *frame : frames)
        EXPECT_TRUE(find(frame)->isVisible() && find(frame)->isEnabled()) << frame;
    clickIndicator(find("Option3_0"));
    for (const char *frame : frames)
        EXPECT_FALSE(find(frame)->isVisible() || find(frame)->isEnabled()) << frame;
    EXPECT_EQ(find<QLineEdit>("txtSelectPanel_1")->text(), QStringLiteral("/tmp/on1.bmp")) << "contents are kept";
    EXPECT_EQ(model.panelInfo().PanelOn1File, QStringLiteral("/tmp/on1.bmp"));
}

TEST_F(DialogTest, RulesFollowTheModelAsWellAsClicks)
{
    openPage(1);
    // Works on a full copy and hands it back in one call, as reading a settings file would, so the
    // controls are updated without any click.
    settings::Settings loaded = model.settings();
    loaded.panelInfo.UseSeiriNum = settings::CheckOff;
    // One exclusive choice is stored as two fields, so both are set to keep the pair consistent.
    // The case where neither is chosen has its own test below.
    loaded.panelInfo.PanelAuto = settings::NotChosen;
    loaded.panelInfo.PanelPerMode = settings::Chosen;
    loaded.degitInfo.ShowDataColumn = settings::CheckOn;
    loaded.degitInfo.DataColumnNo = 149;
    ASSERT_TRUE(model.setSettings(loaded));
    EXPECT_FALSE(find("Frame3")->isEnabled());
    EXPECT_TRUE(find("Frame6_2")->isVisible());
    EXPECT_TRUE(find<QAbstractButton>("Option3_1")->isChecked());
    EXPECT_FALSE(find<QAbstractButton>("Option3_0")->isChecked());
    EXPECT_TRUE(find("Combo4_4")->isEnabled());
    // The stored number is a list index counted from 0, so 149 appears as the entry "150".
    EXPECT_EQ(find<QComboBox>("Combo4_4")->currentText(), QStringLiteral("150"));
}

TEST_F(DialogTest, AGroupStoredWithNeitherChoiceShowsTheFrames)
{
    settings::PanelInfo panel = model.panelInfo();
    panel.PanelAuto = settings::NotChosen;
    panel.PanelPerMode = settings::NotChosen;
    ASSERT_TRUE(model.setPanelInfo(panel));
    openPage(1);
    // Both option buttons have to show as off, a state that clicking in an exclusive group cannot
    // produce, so it can come only from the model. The frames then appear because PanelAuto is not
    // chosen, even though PanelPerMode is not chosen either.
    EXPECT_FALSE(find<QAbstractButton>("Option3_0")->isChecked());
    EXPECT_FALSE(find<QAbstractButton>("Option3_1")->isChecked());
    EXPECT_TRUE(find("Frame6_0")->isVisible());
}

} // namespace
