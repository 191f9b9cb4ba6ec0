// Every control of the dialog against the setting it edits, both ways: a
// control bound to the wrong setting (the option buttons' indexes do not
// follow their order) shows up here.
#include "binding/colour_button.h"
#include "dialog_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <vector>

namespace {

using options::testing::DialogTest;

// Pairs a control's object name with the key of the setting in the model. The value has to differ
// from the starting one, or the write test would pass without anything being written.
struct Bound {
    const char *control;
    const char *setting;
    QVariant value;  // a value other than the first run's
};

// Stored as a plain int so that it compares equal to what shown() returns for an option button.
QVariant chosen() { return int(settings::Chosen); }
QVariant text(const char *t) { return QString::fromUtf8(t); }

// The table behind both tests below, built on the first call and shared after that. Its order
// matters: the buttons chosen at the start come last, after their partners have displaced them.
// Placed first, they would already be on, and setting them again would change nothing and so prove
// nothing.
const std::vector<Bound> &boundControls()
{
    // The values differ within each kind so that crossed bindings show up. The four panel lists
    // get 69, 68, 67 and 66, so exchanging two of them fails, and each colour and each file name
    // is used once. Combo values are indexes counted from 0, and many are the last entry, such as
    // 11 for the twelve styles of Combo2.
    static const std::vector<Bound> rows = {
        {"Text2_0", "FareDataFolder", text("C:\\運賃\\")},
        {"Text2_1", "TapeDataFolder", text("/srv/tape")},
        {"Check1", "UseSeiriNum", 0},
        {"Command5_0", "SeiriNumColorOff", uint(0x010203)},
        {"Command5_1", "SeiriNumColorOn1", uint(0x040506)},
        {"Command5_2", "SeiriNumColorOn2", uint(0x070809)},
        {"Combo2", "SeiriNumStyle", 11},
        {"Check2", "SeiriNumZeroPad", 1},
        {"Option3_1", "PanelPerMode", chosen()},
        {"Option3_6", "PanelOffUser", chosen()},
        {"Option3_2", "PanelOn1User", chosen()},
        {"Option3_5", "PanelOn2User", chosen()},
        {"txtSelectPanel_0", "PanelOffFile", text("off.bmp")},
        {"txtSelectPanel_1", "PanelOn1File", text("on1.gif")},
        {"txtSelectPanel_2", "PanelOn2File", text("on2.jpg")},
        {"Command8_0", "DegitBackColor", uint(0x0A0B0C)},
        {"Command8_1", "DegitUnlitColor", uint(0x0D0E0F)},
        {"Command8_2", "DegitLitColor", uint(0x101112)},
        {"Check3_0", "ShowStopOrder", 1},
        {"Combo4_0", "StopOrderPanel", 69},
        {"Check3_4", "StopOrderFromZero", 1},
        {"Check3_1", "ShowSeiriNo", 1},
        {"Combo4_1", "SeiriNoPanel", 68},
        {"Check3_2", "ShowRouteNo", 1},
        {"Combo4_2", "RouteNoPanel", 67},
        {"Check3_3", "ShowDataColumn", 1},
        {"Combo4_4", "DataColumnNo", 149},
        {"Combo4_3", "DataColumnPanel", 66},
        {"Command9_0", "ChimeiBackColor", uint(0x131415)},
        {"Command9_1", "ChimeiForeColor", uint(0x161718)},
        {"Combo3", "ChimeiFontMode", 4},
        {"Check4", "ChimeiFontBold", 1},
        {"Combo6", "TsugiwaMode", 2},
        {"Command9_2", "TsugiwaColor", uint(0x191A1B)},
        {"Combo5", "TsugiwaFontMode", 3},
        {"Check5", "TsugiwaBold", 1},
        {"txtSelectSound_0", "RouteSetSound", text("route.wav")},
        {"txtSelectSound_1", "ResetSound", text("reset.wav")},
        {"Option6_0", "StepSoundSync", chosen()},
        {"Option2_1", "StepSoundByColumn", chosen()},
        {"txtSelectSound_7", "StepSound", text("step.wav")},
        {"Combo1", "StepSoundColumn", 149},
        {"txtSelectSound_8", "StepSound1", text("s1.wav")},
        {"txtSelectSound_9", "StepSound2", text("s2.mid")},
        {"txtSelectSound_10", "StepSound3", text("s3.wav")},
        {"Option7_1", "TapeSoundAsync", chosen()},
        {"Option2_3", "TapeSoundByFlag", chosen()},
        {"txtSelectSound_3", "TapeSound", text("tape.wav")},
        {"txtSelectSound_4", "TapeSound1", text("t1.wav")},
        {"txtSelectSound_5", "TapeSound2", text("t2.wav")},
        {"txtSelectSound_6", "TapeSound3", text("t3.wav")},
        {"chkUseSeiriPrev", "UseSeiriPrev", 1},
        // The first buttons of the groups, chosen again last.
        {"Option3_0", "PanelAuto", chosen()},
        {"Option3_7", "PanelOffBuiltIn", chosen()},
        {"Option3_3", "PanelOn1BuiltIn", chosen()},
        {"Option3_4", "PanelOn2BuiltIn", chosen()},
        {"Option6_1", "StepSoundAsync", chosen()},
        {"Option2_0", "StepSoundAlways", chosen()},
        {"Option7_0", "TapeSoundSync", chosen()},
        {"Option2_2", "TapeSoundAlways", chosen()},
    };
    return rows;
}

// Turns what a control displays into the form in which its setting is stored, so one comparison
// serves every row. The result must have a type that compares equal to the value in the table.
QVariant shown(QWidget *w)
{
    if (auto *button = qobject_cast<binding::ColourButton *>(w))
        return uint(button->colour());
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentIndex();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        // Option buttons and check boxes share a base class but store different values: a checked
        // option button counts as settings::Chosen and a checked box as 1. An unchecked one of
        // either kind gives 0.
        const bool option = w->inherits("QRadioButton");
        return option ? (button->isChecked() ? int(settings::Chosen) : 0) : (button->isChecked() ? 1 : 0);
    }
    // An invalid value, returned for a widget of any other kind. It matches no row, so a new kind
    // of control fails the test until it is handled above.
    return {};
}

// Puts value into the control as an edit would.
void edit(QWidget *w, const QVariant &value)
{
    // These setters emit currentIndexChanged, textChanged and toggled, but not the signals
    // reserved for user action such as textEdited or clicked. The bindings must listen to the
    // former for the write test to pass. Setting a value that is already there emits nothing.
    if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setCurrentIndex(value.toInt());
    else if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setText(value.toString());
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setChecked(value.toInt() != 0);
}

TEST_F(DialogTest, EveryControlShowsTheSettingItEdits)
{
    for (const Bound &row : boundControls()) {
        // An ASSERT stops at the first setting the model refuses, which would otherwise look like
        // a control showing the wrong value.
        ASSERT_TRUE(model.setValue(QLatin1String(row.setting), row.value)) << row.setting;
        EXPECT_EQ(shown(find(row.control)), row.value) << row.control << " -> " << row.setting;
    }
}

TEST_F(DialogTest, EveryControlWritesTheSettingItEdits)
{
    for (const Bound &row : boundControls()) {
        // No page is opened for the row: the values are set by calls and not by mouse events, so
        // controls on hidden pages can be edited too.
        QWidget *w = find(row.control);
        if (qobject_cast<binding::ColourButton *>(w))
            continue;  // picked through the chooser, tested with the pickers
        edit(w, row.value);
        // Reads the setting back by its key, so a control bound to a different setting leaves this
        // one at its earlier value and the row is named in the failure.
        EXPECT_EQ(model.value(QLatin1String(row.setting)), row.value) << row.control << " -> " << row.setting;
    }
}

} // namespace
