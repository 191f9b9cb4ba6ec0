// The live settings model: what it holds, what it refuses and when it tells.
#include "settings/settings_model.h"

#include <gmock/gmock.h>

#include <QSignalSpy>

namespace settings {
namespace {

// Keeps the order and any repeats, so comparing with a list checks which settings were announced,
// in what order and how often.
QStringList namesIn(const QSignalSpy &spy)
{
    QStringList names;
    for (const QList<QVariant> &call : spy)
        names << call.at(0).toString();
    return names;
}

TEST(SettingsModel, StartsWithTheFirstRunValuesOfToday)
{
    SettingsModel model;
    // No position is passed, so the model has to start with the default one of firstRunSettings
    // too.
    Settings expected = firstRunSettings(QDate::currentDate());
    EXPECT_EQ(model.settings(), expected);
}

TEST(SettingsModel, AnEqualRecordNotifiesNothing)
{
    SettingsModel model;
    QSignalSpy changed(&model, &SettingsModel::changed);
    // Each setter gets back exactly what the model holds. Setting an equal record succeeds, but
    // listeners must not hear of it.
    EXPECT_TRUE(model.setDegitInfo(model.degitInfo()));
    model.setCustColors(model.custColors());
    model.setDegitPanels(model.degitPanels());
    EXPECT_TRUE(model.setSettings(model.settings()));
    EXPECT_EQ(changed.count(), 0);
}

TEST(SettingsModel, EachChangedFieldIsNamedOnce)
{
    SettingsModel model;
    QSignalSpy changed(&model, &SettingsModel::changed);
    DegitInfo next = model.degitInfo();
    next.DegitLitColor = 0x0000FF;
    next.DataColumnNo = 149;
    ASSERT_TRUE(model.setDegitInfo(next));
    // The spy keeps every emission, so the exact list also shows that untouched fields stay silent
    // and no name is sent twice.
    EXPECT_EQ(namesIn(changed), (QStringList{"DegitLitColor", "DataColumnNo"}));
    EXPECT_EQ(model.degitInfo(), next);
}

// A slot sees the new value already in force when it is told.
TEST(SettingsModel, ListenersReadTheNewValue)
{
    SettingsModel model;
    QString seen;
    // The lambda runs inside setValue, before it returns. If the model told its listeners before
    // storing the value, seen would hold the old folder.
    QObject::connect(&model, &SettingsModel::changed, [&](const QString &name) {
        if (name == QLatin1String("FareDataFolder"))
            seen = model.folderInfo().FareDataFolder;
    });
    ASSERT_TRUE(model.setValue(QStringLiteral("FareDataFolder"), QStringLiteral("C:\\fare\\")));
    EXPECT_EQ(seen, QStringLiteral("C:\\fare\\"));
}

TEST(SettingsModel, ARecordWithAValueOutOfRangeIsRefusedWhole)
{
    SettingsModel model;
    QSignalSpy changed(&model, &SettingsModel::changed);
    CtrlDataInfo next = model.ctrlDataInfo();
    // A valid change in the same record as the bad one. It must be dropped too, which shows that
    // the whole record is checked before anything is stored.
    next.LateNightFare = CheckOn;
    next.ScrollSpeed = 2001;
    QString error;
    EXPECT_FALSE(model.setCtrlDataInfo(next, &error));
    EXPECT_EQ(error, QStringLiteral("ScrollSpeed: 2001 is outside 1 to 2000"));
    EXPECT_EQ(model.ctrlDataInfo().LateNightFare, CheckOff);
    EXPECT_EQ(changed.count(), 0);
}

TEST(SettingsModel, SetSettingsTakesAllRecordsOrNone)
{
    SettingsModel model;
    Settings next = model.settings();
    // Valid by itself, yet still refused together with the bad TsugiwaMode. This differs from
    // applyStoredSettings, which keeps the values before the refused one.
    next.folderInfo.FareDataFolder = QStringLiteral("fare");
    next.chimeiInfo.TsugiwaMode = 3;  // the list has entries 0 to 2
    QString error;
    EXPECT_FALSE(model.setSettings(next, &error));
    EXPECT_THAT(error.toStdString(), ::testing::HasSubstr("TsugiwaMode"));
    EXPECT_TRUE(model.folderInfo().FareDataFolder.isEmpty());

    next.chimeiInfo.TsugiwaMode = 2;
    // Colours are named by their array index, so element 16 is CustColors(16). Panels are named
    // from 1, so element 69 is DegitPanelInfo(70).
    next.custColors[16] = 0x123456;
    next.degitPanels[69].ZeroMode = 3;
    // Created after the refused attempt, so it records only the successful one.
    QSignalSpy changed(&model, &SettingsModel::changed);
    ASSERT_TRUE(model.setSettings(next));
    EXPECT_EQ(model.settings(), next);
    EXPECT_EQ(namesIn(changed), (QStringList{"FareDataFolder", "TsugiwaMode", "CustColors(16)",
                                             "DegitPanelInfo(70).ZeroMode"}));
}

// Both buttons of a pair chosen cannot be shown; as with the dialog's
// buttons given the stored values in turn, the later one wins.
TEST(SettingsModel, RecordSettersSettleOptionGroups)
{
    SettingsModel model;
    PanelInfo next = model.panelInfo();
    // PanelAuto is still chosen from the first run, so this record has both buttons of the pair
    // set.
    next.PanelPerMode = Chosen;
    // PanelOffUser is not chosen either, so this pair has no button set. Settling removes extra
    // choices but never makes one.
    next.PanelOffBuiltIn = NotChosen;
    ASSERT_TRUE(model.setPanelInfo(next));
    EXPECT_EQ(model.panelInfo().PanelAuto, NotChosen);
    EXPECT_EQ(model.panelInfo().PanelPerMode, Chosen);
    EXPECT_EQ(model.panelInfo().PanelOffBuiltIn, NotChosen);
    EXPECT_EQ(model.panelInfo().PanelOffUser, NotChosen);
}

TEST(SettingsModel, ChoosingAButtonByNameClearsItsGroup)
{
    SettingsModel model;
    QSignalSpy changed(&model, &SettingsModel::changed);
    ASSERT_TRUE(model.setValue(QStringLiteral("DateFixed"), Chosen));
    EXPECT_EQ(model.seiriPrevInfo().DateEachPrint, NotChosen);
    EXPECT_EQ(model.seiriPrevInfo().DateAtRouteSet, NotChosen);
    EXPECT_EQ(model.seiriPrevInfo().DateFixed, Chosen);
    // DateAtRouteSet was already off and is not announced. The cleared button is named before the
    // chosen one.
    EXPECT_EQ(namesIn(changed), (QStringList{"DateEachPrint", "DateFixed"}));

    // The earlier button of a pair, too: choosing is not settling.
    ASSERT_TRUE(model.setValue(QStringLiteral("PanelPerMode"), Chosen));
    // PanelPerMode would win if both were set in a record, but by name the button just chosen
    // wins.
    ASSERT_TRUE(model.setValue(QStringLiteral("PanelAuto"), Chosen));
    EXPECT_EQ(model.panelInfo().PanelAuto, Chosen);
    EXPECT_EQ(model.panelInfo().PanelPerMode, NotChosen);
}

struct NamedValue {
    const char *name;
    // The type counts as well as the value: a text "3" is refused for a number.
    QVariant value;
};

TEST(SettingsModel, SettingsAreReadAndWrittenByName)
{
    // Each value must differ from what the model holds, as the loop expects exactly one
    // announcement per case. Several are the last ones accepted: panel index 69, column index 149,
    // colour 16 and panel 70.
    const NamedValue cases[] = {
        {"TapeDataFolder", QStringLiteral("放送")},
        {"SeiriNumColorOn2", 0x00FF00u},
        {"StopOrderPanel", 69},
        {"DataColumnNo", 149},
        {"ChimeiFontMode", 4},
        {"StepSoundColumn", -1},           // no entry chosen
        {"ScrollWait", 3000},
        {"CtlLeft", -1200},
        {"CustColors(16)", 0xFFFFFFu},
        {"DegitPanelInfo(70).FillZero", -5},
        {"DegitPanelInfo(1).Shift", 3},
    };
    SettingsModel model;
    for (const NamedValue &c : cases) {
        // A new spy for each case counts that change alone, while the model carries on with the
        // values of the earlier cases.
        QSignalSpy changed(&model, &SettingsModel::changed);
        QString error;
        EXPECT_TRUE(model.setValue(QLatin1String(c.name), c.value, &error)) << c.name << ' ' << qPrintable(error);
        EXPECT_EQ(model.value(QLatin1String(c.name)), c.value) << c.name;
        EXPECT_EQ(namesIn(changed), QStringList{QLatin1String(c.name)}) << c.name;
    }
    // Reading back by name would not notice a wrong index used both ways, so the arrays are
    // checked directly.
    EXPECT_EQ(model.degitPanels()[69].FillZero, -5);
    EXPECT_EQ(model.degitPanels()[0].Shift, 3);
    EXPECT_EQ(model.custColors()[16], 0xFFFFFFu);
}

TEST(SettingsModel, BadNamesAndValuesAreRefusedWithAReason)
{
    // Values just outside their ranges, wrong types, unknown names and malformed indexes.
    // 4294967297 is 2^32 + 1 and would become panel 1 if cut to 32 bits.
    const NamedValue cases[] = {
        {"StopOrderPanel", 70},            // past fare panel 70
        {"DataColumnNo", 150},             // past column 150
        {"ChimeiFontMode", -2},
        {"ScrollSpeed", 0},
        {"KeypadIndex", 2},
        {"UseSeiriNum", 2},
        {"SeiriNumStyle", QStringLiteral("3")},  // a text for a number
        {"FareDataFolder", 5},                   // a number for a text
        {"NoSuchSetting", 1},
        {"CustColors(17)", 0},
        {"CustColors(0)", -1},
        {"DegitPanelInfo(0).Shift", 1},
        {"DegitPanelInfo(71).Shift", 1},
        {"DegitPanelInfo(5).Keta", 1},
        {"CustColors(4294967296)", 0},           // does not wrap round to colour 0
        {"CustColors()", 0},
        {"CustColors(1)x", 0},
        {"CustColors(\u0663)", 0},               // an Arabic-Indic three is no index
        {"DegitPanelInfo(1)Shift", 1},
        {"DegitPanelInfo(1).", 1},
        {"DegitPanelInfo(4294967297).Shift", 1},
    };
    SettingsModel model;
    const Settings before = model.settings();
    QSignalSpy changed(&model, &SettingsModel::changed);
    for (const NamedValue &c : cases) {
        // Empty again for each case, so the reason from an earlier refusal cannot satisfy the
        // check.
        QString error;
        // Read as UTF-8 because one of the names contains a digit outside Latin-1.
        EXPECT_FALSE(model.setValue(QString::fromUtf8(c.name), c.value, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    EXPECT_EQ(model.settings(), before);
    EXPECT_EQ(changed.count(), 0);
    // Reading an unknown name gives an invalid QVariant, which is how a caller tells it from a
    // stored value.
    EXPECT_FALSE(model.value(QStringLiteral("NoSuchSetting")).isValid());
    EXPECT_FALSE(model.value(QStringLiteral("DegitPanelInfo(71).Shift")).isValid());
}

TEST(SettingsModel, APanelChangeNamesThePanel)
{
    SettingsModel model;
    QSignalSpy changed(&model, &SettingsModel::changed);
    // The panel number counts from 1, as in the names. The third value equals the one already
    // held, so only two fields are announced.
    ASSERT_TRUE(model.setDegitPanel(12, DegitPanelInfo{1, 2, 0}));
    EXPECT_EQ(namesIn(changed), (QStringList{"DegitPanelInfo(12).Shift", "DegitPanelInfo(12).ZeroMode"}));
    QString error;
    EXPECT_FALSE(model.setDegitPanel(71, DegitPanelInfo{}, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace settings
