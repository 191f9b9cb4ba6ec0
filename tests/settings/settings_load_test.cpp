// Applying a settings file to the model: the windows' order, the hooks at
// their points, and a refused value stopping the load after the values
// before it. Reading and writing the file.
#include "settings/settings_file_io.h"
#include "settings/settings_load.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/full_disk.h"

#include <sys/stat.h>

namespace settings {
namespace {

using ::testing::HasSubstr;

// Every record differs from the first run somewhere.
Settings stored()
{
    // The date and position are fixed, so repeated calls return equal records. Tests call stored()
    // once for the input and again for the expected result.
    Settings s = firstRunSettings(QDate(2026, 12, 20), QPoint(9000, 6000));
    s.folderInfo.FareDataFolder = QStringLiteral("/運賃");
    // Exactly one button of each pair is chosen. A load settles a pair with both chosen down to
    // one, and the model would then no longer equal stored().
    s.panelInfo.PanelAuto = NotChosen;
    s.panelInfo.PanelPerMode = Chosen;
    s.panelInfo.PanelOffBuiltIn = NotChosen;
    s.panelInfo.PanelOffUser = Chosen;
    // The highest index the model takes; the refusal cases below use 150.
    s.degitInfo.DataColumnNo = 149;
    s.chimeiInfo.TsugiwaMode = 1;
    s.soundInfo.StepSoundColumn = 70;
    s.seiriPrevInfo.FixedDate = QStringLiteral("2027/01/02");
    // Filled by member order, so reordering CtrlDataInfo would move these numbers to other
    // settings. The last two are CtlLeft and CtlTop.
    s.ctrlDataInfo = {1, 40, 500, CheckOn, CheckOn, 15000, 7500};
    s.formInfo = {150, 300};
    s.custColors[3] = 0x112233;
    // The array counts from 0 and the setting names from 1, so element 9 is reported as
    // DegitPanelInfo(10).
    s.degitPanels[9] = {1, 2, 1};
    return s;
}

// What the load did, in order: changed settings and hook calls.
struct Journal {
    // The lambdas hold a pointer to this journal, so it has to outlive every load that uses the
    // hooks. The two placement hooks stay unset, and positions then reach the model unchanged.
    SettingsLoadHooks hooks()
    {
        SettingsLoadHooks h;
        h.showStoredLook = [this](const Settings &) { events << QStringLiteral("look"); };
        h.reapplyBacklight = [this] { events << QStringLiteral("backlight"); };
        h.setPlgin = [this] { events << QStringLiteral("plugin"); };
        // The index becomes part of the event text, so a test can tell which keypad was framed:
        // KeypadIndex 1 gives "frame 1".
        h.keypadFrame = [this](int index) { events << QStringLiteral("frame %1").arg(index); };
        h.setProp = [this] { events << QStringLiteral("prop"); };
        return h;
    }
    // Signals go into the same list as the hook calls, which makes their order comparable. The
    // connection has no context object and lasts as long as the model, so the journal must be
    // alive whenever a setting changes.
    void watch(SettingsModel &model)
    {
        QObject::connect(&model, &SettingsModel::changed, [this](const QString &name) { events << name; });
    }
    // Gives the first occurrence, or -1 when the event was never recorded.
    qsizetype at(const QString &event) const { return events.indexOf(event); }
    QStringList events;
};

TEST(SettingsLoad, EveryStoredValueEndsUpInTheModel)
{
    SettingsModel model;
    Journal journal;
    // An empty result means success, hence EXPECT_FALSE. The model is not watched here, so the
    // journal holds hook calls only and its last entry is the last hook run.
    EXPECT_FALSE(applyStoredSettings(model, stored(), journal.hooks()));
    EXPECT_EQ(model.settings(), stored());
    EXPECT_EQ(journal.events.last(), QStringLiteral("prop"));
}

TEST(SettingsLoad, HooksRunBetweenTheValuesInTheWindowsOrder)
{
    SettingsModel model;
    Journal journal;
    journal.watch(model);
    ASSERT_FALSE(applyStoredSettings(model, stored(), journal.hooks()));
    // A setting is announced only when its value changes, so each one named here must differ from
    // the first run in stored(). Giving one its first-run value there would make its event
    // disappear.
    const QStringList order = {"DegitPanelInfo(10).Shift", "look", "FareDataFolder", "PanelOffUser", "backlight",
                               "DataColumnNo", "TsugiwaMode", "StepSoundColumn", "FixedDate", "plugin",
                               "CtlLeft", "CtlTop", "ScrollSpeed", "ScrollWait", "PreviewOpen", "LateNightFare",
                               "KeypadIndex", "frame 1", "BoardLeft", "BoardTop", "prop"};
    // Comparing neighbours is enough to fix the whole order. An event missing on the right-hand
    // side gives -1, and as no index is below -1 the check fails.
    for (qsizetype i = 1; i < order.size(); ++i)
        EXPECT_LT(journal.at(order[i - 1]), journal.at(order[i])) << order[i - 1].toStdString() << " before " << order[i].toStdString();
}

// A stored list index outside its list: the values before it stay, the
// later ones and the dialog's settings applied to the board do not happen.
TEST(SettingsLoad, ARefusedValueStopsTheLoadThere)
{
    struct Case {
        const char *name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*spoil)(Settings &);
        const char *appliedBefore;  // a setting applied before the refused one
        const char *notAfter;       // one after it, left as it was
    };
    // Most values lie one step outside what is accepted: ScrollSpeed runs from 1 to 2000, so 2001
    // is refused. The neighbours named in each row must follow the load order.
    const Case cases[] = {
        {"DataColumnNo", [](Settings &s) { s.degitInfo.DataColumnNo = 150; }, "PanelOffUser", "TsugiwaMode"},
        {"TsugiwaFontMode", [](Settings &s) { s.chimeiInfo.TsugiwaFontMode = -2; }, "TsugiwaMode", "StepSoundColumn"},
        {"ScrollSpeed", [](Settings &s) { s.ctrlDataInfo.ScrollSpeed = 2001; }, "CtlTop", "ScrollWait"},
        {"KeypadIndex", [](Settings &s) { s.ctrlDataInfo.KeypadIndex = 2; }, "LateNightFare", "BoardLeft"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from a clean record, so one spoiled value is the only reason for the
        // load to stop.
        Settings s = stored();
        c.spoil(s);
        SettingsModel model;
        Journal journal;
        const std::optional<SettingsFailure> failure = applyStoredSettings(model, s, journal.hooks());
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code, 380);
        EXPECT_THAT(failure->description.toStdString(), HasSubstr(c.name));
        // The reference shows what a full load would store and the fresh model what was there
        // before. The ASSERT_NE below makes sure the two differ for both neighbours; if they were
        // equal, the checks after it would pass whether or not the load had stopped.
        SettingsModel reference;
        ASSERT_TRUE(reference.setSettings(stored()));
        const SettingsModel fresh;
        for (const char *name : {c.appliedBefore, c.notAfter})
            ASSERT_NE(reference.value(name), fresh.value(name)) << name;
        EXPECT_EQ(model.value(c.appliedBefore), reference.value(c.appliedBefore));
        EXPECT_EQ(model.value(c.notAfter), fresh.value(c.notAfter));
        EXPECT_FALSE(journal.events.contains(QStringLiteral("prop")));
        // Matters for the KeypadIndex case: the refused 2 must not reach the frame hook either.
        EXPECT_FALSE(journal.events.contains(QStringLiteral("frame 2")));
    }
}

TEST(SettingsLoad, OptionButtonGroupsEndAsTheirButtonsWouldBeSetOneByOne)
{
    Settings s = stored();
    s.soundInfo.StepSoundSync = NotChosen;   // neither chosen
    s.soundInfo.StepSoundAsync = NotChosen;
    s.seiriPrevInfo.DateEachPrint = Chosen;  // the last nonzero one wins
    s.seiriPrevInfo.DateAtRouteSet = 1;
    s.seiriPrevInfo.DateFixed = Chosen;
    SettingsModel model;
    // Empty hooks are allowed, and the load has to skip them. In the date group each nonzero
    // button clears the ones before it: DateEachPrint is chosen, DateAtRouteSet replaces it, and
    // DateFixed replaces that.
    ASSERT_FALSE(applyStoredSettings(model, s, {}));
    EXPECT_EQ(model.soundInfo().StepSoundSync, NotChosen);
    EXPECT_EQ(model.soundInfo().StepSoundAsync, NotChosen);
    EXPECT_EQ(model.seiriPrevInfo().DateEachPrint, NotChosen);
    EXPECT_EQ(model.seiriPrevInfo().DateAtRouteSet, NotChosen);
    EXPECT_EQ(model.seiriPrevInfo().DateFixed, Chosen);
    // These pairs had one button chosen in stored() and come through as they were.
    EXPECT_EQ(model.panelInfo().PanelPerMode, Chosen);
    EXPECT_EQ(model.panelInfo().PanelOffUser, Chosen);
}

TEST(SettingsLoad, PositionsGoThroughThePlacementHooks)
{
    SettingsLoadHooks hooks;
    // The model keeps what the hook returns, not the stored point: (15000, 7500) / 3 is (5000,
    // 2500).
    hooks.placeOperationPanel = [](QPoint p) { return p / 3; };
    // The board goes from (150, 300) to (165, 330). Using different sums in the two hooks shows up
    // a mix-up between them.
    hooks.placeBoard = [](QPoint p) { return p + QPoint(15, 30); };
    SettingsModel model;
    ASSERT_FALSE(applyStoredSettings(model, stored(), hooks));
    EXPECT_EQ(model.ctrlDataInfo().CtlLeft, 5000);
    EXPECT_EQ(model.ctrlDataInfo().CtlTop, 2500);
    EXPECT_EQ(model.formInfo().BoardLeft, 165);
    EXPECT_EQ(model.formInfo().BoardTop, 330);
}

// Each test gets its own temporary folder, deleted with the fixture, so no test sees files left by
// another.
class SettingsFileOnDisk : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Replaces any earlier content. The file is closed when the function returns, so the bytes are
    // on disk before the test goes on. The function returns void because ASSERT_TRUE needs that,
    // and a failure there leaves only this function.
    void write(const char *name, const QByteArray &bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir dir;
};

TEST_F(SettingsFileOnDisk, WhatIsWrittenIsReadBack)
{
    ASSERT_FALSE(writeSettingsFile(path("mirune.in4"), stored()));
    // The second argument supplies the values a file does not reach. A complete file must leave
    // none of them in the result.
    const SettingsFileRead read = readSettingsFile(path("mirune.in4"), Settings{});
    ASSERT_TRUE(read.settings) << read.failure.description.toStdString();
    EXPECT_EQ(*read.settings, stored());
}

TEST_F(SettingsFileOnDisk, MissingShortAndUnreadableFiles)
{
    EXPECT_TRUE(readSettingsFile(path("none.in4"), Settings{}).missing);
    // An empty path counts as a missing file, not as a failure to read one.
    EXPECT_TRUE(readSettingsFile(QString(), Settings{}).missing);

    write("short.in4", encodeSettingsFile(stored(), nullptr)->left(200));
    const SettingsFileRead shortRead = readSettingsFile(path("short.in4"), Settings{});
    EXPECT_FALSE(shortRead.missing);
    ASSERT_TRUE(shortRead.settings);
    // 200 bytes end among the custom colours.
    EXPECT_EQ(shortRead.settings->formInfo, stored().formInfo);
    // The panels come after the cut and so take the fallback values. A short file gives both
    // usable settings and a failure, so a caller has to look at both.
    EXPECT_EQ(shortRead.settings->degitPanels, Settings{}.degitPanels);
    EXPECT_EQ(shortRead.failure.code, 62);
    EXPECT_THAT(shortRead.failure.description.toStdString(), HasSubstr("バイト位置"));
}

// A folder, a FIFO or a link loop where the file should be is refused with
// its cause before it is opened: a FIFO would hold the start for ever.
TEST_F(SettingsFileOnDisk, WhatIsNoFileIsRefusedWithItsCause)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.in4")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.in4")).constData(), 0600), 0);
    // The link names itself, so following it never arrives at a file. A mere existence test would
    // call that missing, but the read has to report it as a failure.
    ASSERT_TRUE(QFile::link(path("loop.in4"), path("loop.in4")));
    const struct {
        const char *name;
        const char *cause;
    } cases[] = {
        {"folder.in4", "フォルダーです"},
        {"fifo.in4", "FIFO"},
        {"loop.in4", "循環"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsFileRead read = readSettingsFile(path(c.name), Settings{});
        EXPECT_FALSE(read.missing);
        // Unlike the short file, nothing was read, so there are no partial settings to go on with.
        EXPECT_FALSE(read.settings);
        EXPECT_EQ(read.failure.code, 75);
        EXPECT_THAT(read.failure.description.toStdString(), HasSubstr(c.cause));
    }
}

TEST_F(SettingsFileOnDisk, AFailedSaveKeepsTheOldFile)
{
    write("mirune.in4", "old");
    Settings tooLong = stored();
    // 70000 characters are more than the encoding takes. That is reported with code 6, while
    // trouble with the file or its folder gives 75.
    tooLong.soundInfo.TapeSound = QString(70000, u'a');
    const std::optional<SettingsFailure> failure = writeSettingsFile(path("mirune.in4"), tooLong);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, 6);
    QFile file(path("mirune.in4"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));

    // A save does not create the missing folder; it fails.
    const std::optional<SettingsFailure> noFolder = writeSettingsFile(path("gone/mirune.in4"), stored());
    ASSERT_TRUE(noFolder);
    EXPECT_EQ(noFolder->code, 75);
}

mode_t modeOf(const QString &path)
{
    // Zeroed first, so a failed stat gives mode 0, which equals none of the modes the test
    // expects.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // Drops the file type bits and keeps the permissions with the set-id and sticky bits.
    return st.st_mode & 07777;
}

// A save keeps the file's mode, and a file its owner made read-only is
// refused with code 75 even for root, who could write it.
TEST_F(SettingsFileOnDisk, ASaveKeepsTheModeAndRefusesAReadOnlyFile)
{
    const QByteArray old = *encodeSettingsFile(Settings{}, nullptr);
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0444)}) {
        SCOPED_TRACE(mode);
        write("mirune.in4", old);
        // Set explicitly, because the mode a new file gets depends on the umask of the process.
        ASSERT_EQ(::chmod(QFile::encodeName(path("mirune.in4")).constData(), mode), 0);
        const std::optional<SettingsFailure> failure = writeSettingsFile(path("mirune.in4"), stored());
        // Checked for the refused save as well: refusing must not alter the mode.
        EXPECT_EQ(modeOf(path("mirune.in4")), mode);
        QFile file(path("mirune.in4"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The owner's write bit decides the expected outcome: 0600 and 0640 have it and are saved,
        // 0444 lacks it and is refused.
        if (mode & S_IWUSR) {
            EXPECT_FALSE(failure);
            EXPECT_EQ(file.readAll(), *encodeSettingsFile(stored(), nullptr));
        } else {
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->code, 75);
            EXPECT_THAT(failure->description.toStdString(), HasSubstr("読み取り専用"));
            EXPECT_EQ(file.readAll(), old);
        }
        QFile::setPermissions(path("mirune.in4"), QFile::ReadOwner | QFile::WriteOwner);
        // The next round has to create the file anew. A leftover 0444 file could not be opened by
        // write() unless the test ran as root.
        QFile::remove(path("mirune.in4"));
    }
}

TEST(SettingsFileOnFullDisk, FailsWithCode75AndKeepsTheOldFile)
{
    FullDisk disk;
    // Not every machine can provide such a disk, so the test is skipped there and does not fail.
    if (!disk.available())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString file = disk.filePath(QStringLiteral("mirune.in4"));
    // The first save has to come before the disk is filled, so that there is an old file to keep.
    ASSERT_FALSE(writeSettingsFile(file, Settings{}));
    disk.fill();
    const std::optional<SettingsFailure> failure = writeSettingsFile(file, stored());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, 75);
    EXPECT_THAT(failure->description.toStdString(), HasSubstr("ディスクに空きがありません"));
    const SettingsFileRead read = readSettingsFile(file, Settings{});
    ASSERT_TRUE(read.settings);
    EXPECT_EQ(*read.settings, Settings{});
    // The failed save must also clear away its temporary file, so the old file is the only entry
    // left.
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("mirune.in4")});
}

// Only this file's own temporaries (its name, a dot, six letters or digits)
// that no save still in progress can own.
TEST_F(SettingsFileOnDisk, StaleSaveFilesAreRemovedAndNothingElse)
{
    // Taken once and passed on, so the file ages and the ten-minute limit are measured from the
    // same moment however slowly the test runs. 3600 seconds is past the limit, 5 is not.
    const QDateTime now = QDateTime::currentDateTime();
    const struct {
        const char *name;
        qint64 ageSeconds;
        bool removed;
    } cases[] = {
        {"mirune.in4.Ab3xY9", 3600, true},
        {"mirune.in4.Qw1234", 5, false},          // a save may be writing it now
        {"mirune.in4.damaged", 3600, false},      // the kept copy of a failed load
        {"mirune.in4.abcdefg", 3600, false},      // not a temporary name
        {"mirune.in4.Ab3-Y9", 3600, false},       // a character QSaveFile does not use
        {"mirune.in4xAb3xY9", 3600, false},       // no dot before the six
        {"other.in4.Ab3xY9", 3600, false},        // another program's file
    };
    write("mirune.in4", "current");
    for (const auto &c : cases) {
        write(c.name, "partial");
        QFile file(path(c.name));
        // ReadWrite keeps the content, where WriteOnly alone would empty the file. The time is set
        // after the writing, which would otherwise move it back to the present.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(now.addSecs(-c.ageSeconds), QFileDevice::FileModificationTime));
    }
    const QStringList removed = removeStaleSaveFiles(path("mirune.in4"), std::chrono::minutes(10), now);
    // The result lists full paths, and only of files that were removed.
    EXPECT_EQ(removed, QStringList{path("mirune.in4.Ab3xY9")});
    for (const auto &c : cases)
        EXPECT_EQ(QFileInfo::exists(path(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(QFileInfo::exists(path("mirune.in4")));
}

TEST(SettingsFailureMessage, HasTheFixedFrame)
{
    // The break between the two lines is CR LF on every platform.
    EXPECT_EQ(settingsFailureMessage({380, QStringLiteral("範囲外")}), QStringLiteral("エラー Code:380\r\n内容:範囲外"));
}

} // namespace
} // namespace settings
