// The shipped demo as settings, for a program laid out in a temporary folder:
// the data folders and the sounds that are there, nothing else.

#include "settings/settings_model.h"
#include "settings/shipped_demo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace settings {
namespace {

// Lays out an installed program in a temporary folder: the executable in bin, its data in
// share/mirune. The folder is new for each test, so one of them can delete a shipped file without
// affecting the others.
class ShippedDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("bin"))));
        ASSERT_TRUE(QDir().mkpath(data(QStringLiteral("sounds"))));
        ASSERT_TRUE(QDir().mkpath(data(QStringLiteral("plugins"))));
        for (const QString &file : {root.filePath(QStringLiteral("bin/mirune")), data(QStringLiteral("sounds/route_set.wav")),
                                    data(QStringLiteral("sounds/step_chime.wav")),
                                    data(QStringLiteral("sounds/pre_announce.wav")),
                                    data(QStringLiteral("plugins/seiriken_plain.4SP"))}) {
            // Opening for writing creates an empty file. That is enough, because the sounds and
            // the plugin are chosen by their presence and not by their content.
            QFile touched(file);
            ASSERT_TRUE(touched.open(QIODevice::WriteOnly)) << file.toStdString();
        }
    }
    QString data(const QString &relative) const { return root.filePath(QStringLiteral("share/mirune/") + relative); }
    paths::FileLocations where() const
    {
        // Only paths are handed over. The tests expect the data beside bin, so bin/mirune leads to
        // share/mirune under the same root.
        return paths::FileLocations(root.filePath(QStringLiteral("bin/mirune")), root.filePath(QStringLiteral("config")));
    }

    QTemporaryDir root;
};

TEST_F(ShippedDemo, PointsTheDataFoldersAtTheDemoRoutesAndAnnouncements)
{
    // SetUp makes no demo folder, so the two data folders are set without it being there, unlike
    // the sounds.
    const Settings demo = withShippedDemo(firstRunSettings(QDate(2026, 4, 1)), where());
    EXPECT_EQ(demo.folderInfo.FareDataFolder, data(QStringLiteral("demo")));
    EXPECT_EQ(demo.folderInfo.TapeDataFolder, data(QStringLiteral("demo")));
}

TEST_F(ShippedDemo, ChoosesTheShippedSoundsAndLeavesMissingOnesAsTheyWere)
{
    Settings before = firstRunSettings(QDate(2026, 4, 1));
    // A sound of the user's own, so that leaving the setting alone can be told from clearing it.
    before.soundInfo.ResetSound = QStringLiteral("/mine/click.wav");
    const SoundInfo sound = withShippedDemo(before, where()).soundInfo;

    EXPECT_EQ(sound.RouteSetSound, data(QStringLiteral("sounds/route_set.wav")));
    EXPECT_EQ(sound.StepSound, data(QStringLiteral("sounds/step_chime.wav")));
    // One announcement file serves three settings: StepSound2, TapeSound and TapeSound3.
    EXPECT_EQ(sound.StepSound2, data(QStringLiteral("sounds/pre_announce.wav")));
    EXPECT_EQ(sound.TapeSound, data(QStringLiteral("sounds/pre_announce.wav")));
    EXPECT_EQ(sound.TapeSound3, data(QStringLiteral("sounds/pre_announce.wav")));
    // key_click.wav and jingle.mid are not shipped here.
    EXPECT_EQ(sound.ResetSound, QStringLiteral("/mine/click.wav"));
    EXPECT_EQ(sound.StepSound3, QString());
    // One button of each group, the step sounds by column 71.
    EXPECT_EQ(sound.StepSoundAlways, NotChosen);
    EXPECT_EQ(sound.StepSoundByColumn, Chosen);
    // The list index counts from 0, so 70 stands for column 71.
    EXPECT_EQ(sound.StepSoundColumn, 70);
    EXPECT_EQ(sound.TapeSoundAlways, NotChosen);
    EXPECT_EQ(sound.TapeSoundByFlag, Chosen);
}

TEST_F(ShippedDemo, PreviewsThePlainTicketWhenItIsShipped)
{
    const Settings before = firstRunSettings(QDate(2026, 4, 1));
    const SeiriPrevInfo shipped = withShippedDemo(before, where()).seiriPrevInfo;
    EXPECT_EQ(shipped.UseSeiriPrev, CheckOn);
    EXPECT_EQ(shipped.SeiriPlgPath, data(QStringLiteral("plugins/seiriken_plain.4SP")));

    ASSERT_TRUE(QFile::remove(data(QStringLiteral("plugins/seiriken_plain.4SP"))));
    // The whole record is compared, so without the plugin the preview must not be switched on
    // either.
    EXPECT_EQ(withShippedDemo(before, where()).seiriPrevInfo, before.seiriPrevInfo);
}

TEST_F(ShippedDemo, ChangesNothingButTheFoldersSoundsAndPreview)
{
    const Settings before = firstRunSettings(QDate(2026, 4, 1));
    Settings demo = withShippedDemo(before, where());
    // Puts back the three records the demo may change. Any difference that remains lies in a
    // record it should have left alone.
    demo.folderInfo = before.folderInfo;
    demo.soundInfo = before.soundInfo;
    demo.seiriPrevInfo = before.seiriPrevInfo;
    EXPECT_EQ(demo, before);
}

TEST_F(ShippedDemo, TheModelTakesItWhole)
{
    SettingsModel model;
    QString error;
    // setSettings refuses everything if one value is out of range, so success shows that all the
    // demo's values are acceptable to the model.
    EXPECT_TRUE(model.setSettings(withShippedDemo(model.settings(), where()), &error)) << error.toStdString();
    EXPECT_EQ(model.folderInfo().FareDataFolder, data(QStringLiteral("demo")));
}

} // namespace
} // namespace settings
