// LoadSettingsFile and SaveSettingsFile with a real board offscreen: no
// file, a good file, a short one, a refused value, a position off every
// screen, and the save of the board's live state.
#include "app/settings_file_steps.h"

#include "board/board_settings_link.h"
#include "board/fare_board.h"
#include "controls/chimei_ctl.h"
#include "controls/seven_segment.h"
#include "paths/file_locations.h"
#include "settings/settings_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace app {
namespace {

using ::testing::HasSubstr;

// The settings most tests here put in the file. The values they check are chosen to differ from a
// first run, so an applied value can be told from an untouched one. The date is fixed so that
// every call gives equal settings, because tests compare the model with a second call of this
// function.
settings::Settings stored()
{
    settings::Settings s = settings::firstRunSettings(QDate(2026, 12, 20), QPoint(1500, 1500));
    s.folderInfo.FareDataFolder = QStringLiteral("/運賃");
    s.degitInfo.DegitBackColor = 0x102030;
    s.degitInfo.DegitUnlitColor = 0x405060;
    s.degitInfo.DegitLitColor = 0x00FFFF;
    s.chimeiInfo.ChimeiForeColor = 0x0000FF;
    s.chimeiInfo.TsugiwaMode = 2;
    s.chimeiInfo.TsugiwaBold = settings::CheckOn;
    s.soundInfo.StepSoundColumn = 70;
    s.ctrlDataInfo.ScrollSpeed = 40;
    // Window positions are stored in fifteenths of a pixel: 150 and 300 put the board at pixel
    // (10, 20).
    s.formInfo = {150, 300};
    for (int k = 0; k < settings::PanelCount; ++k)
        s.degitPanels[std::size_t(k)] = {qint16(k % 3), 1, 1};
    return s;
}

// The members are initialised in the order they are declared, and that order matters: the path
// needs the directory, the snapshot needs the model, and the link needs both board and model.
class SettingsFileSteps : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Gives the fare panels a known number, 0. A load that applies the stored look turns it
        // into a blank, so the value alone shows whether that step ran.
        board.ZeroFarePanels();
        windows.load.setProp = [this] { ++setProps; };
        windows.showError = [this](const QString &message) { errors << message; };
    }

    // The file object closes at the end of this function, so the bytes are on disk before a load
    // reads them. A failed ASSERT leaves only this helper, not the test that called it.
    void writeFile(const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void load() { LoadSettingsFile(board, model, path, windows); }

    // Holds only for a load that had no effect at all: the model equals its snapshot, the panels
    // still show the 0 from SetUp, the board has not moved and SetProp was not called.
    void expectNothingApplied()
    {
        EXPECT_EQ(model.settings(), firstRun);
        for (int k = 1; k <= settings::PanelCount; ++k)
            ASSERT_EQ(board.farePanel(k)->Value(), QVariant(qint16(0))) << k;
        EXPECT_EQ(board.pos(), QPoint(0, 0));
        EXPECT_EQ(setProps, 0);
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mirune.in4"));
    settings::SettingsModel model;
    // Taken before the link to the board exists and before any load, so it holds the model's own
    // defaults. The tests use it for the values a stopped load must leave alone.
    const settings::Settings firstRun = model.settings();
    board::FareBoard board;
    // No test names this object, but it ties the board to the model. Saving is given only the
    // model, so the board's live state reaches the file through this link.
    board::BoardSettingsLink boardSettings{board, model};
    SettingsFileWindows windows;
    // Counts SetProp calls. A complete load and a short file both give 1; a refused value gives 0.
    int setProps = 0;
    QStringList errors;
};

TEST_F(SettingsFileSteps, NoFileChangesNothingAndSaysNothing)
{
    load();
    expectNothingApplied();
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SettingsFileSteps, AFileBlanksThePanelsInTheirStoredLookAndMovesTheBoard)
{
    writeFile(*settings::encodeSettingsFile(stored(), nullptr));
    load();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(model.settings(), stored());
    for (int k = 1; k <= settings::PanelCount; ++k) {
        const controls::M_Degit &panel = *board.farePanel(k);
        // The blank is the text of one space, not the number 0 that SetUp left there.
        ASSERT_EQ(panel.Value(), QVariant(QStringLiteral(" "))) << k;
        // Panels are numbered from 1 on the board but from 0 in the stored array, so panel k
        // carries the shift (k - 1) % 3; panel 3, for example, has 2.
        ASSERT_EQ(panel.Shift(), (k - 1) % 3) << k;
        ASSERT_EQ(panel.ZeroMode(), 1);
        ASSERT_EQ(panel.BackColor(), 0x102030u);
        ASSERT_EQ(panel.DegitForeColor(), 0x00FFFFu);
    }
    EXPECT_EQ(board.timePanel(1)->BaseForeColor(), 0x405060u);
    EXPECT_EQ(board.stopNameLine()->ForeColor(), 0x0000FFu);
    EXPECT_EQ(board.stopNameLine()->TsugiwaMode(), 2);
    EXPECT_TRUE(board.stopNameLine()->TsugiwaBold());
    EXPECT_EQ(board.pos(), QPoint(10, 20));
    EXPECT_EQ(setProps, 1);
}

// Where a value of the layout starts in the file of stored().
qint64 offsetOf(const QString &name)
{
    // Decoding a good file fills in one offset for each value, in the order of the layout, so the
    // same index serves both lists. The result is -1 for a name the layout does not have.
    std::vector<qint64> offsets;
    settings::decodeSettingsImage(*settings::encodeSettingsFile(stored(), nullptr), nullptr, &offsets);
    const std::vector<settings::StoredSlot> &layout = settings::settingsFileLayout();
    for (std::size_t i = 0; i < layout.size(); ++i)
        if (layout[i].name == name)
            return offsets[i];
    return -1;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so comparing with the expected bytes also fails
    // when the file is missing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One byte missing at the end, or a text's length field pointing past the
// end: what lies before is applied, the rest stays as it was, and the load
// still ends with SetProp. The file is copied aside before any save.
TEST_F(SettingsFileSteps, AShortFileAppliesWhatItHoldsAndIsKeptAside)
{
    const QByteArray full = *settings::encodeSettingsFile(stored(), nullptr);
    QByteArray lengthDamaged = full;
    // Overwrites the start of the text's length. Read low byte first, FF 7F is 32767, more than
    // the file has left.
    lengthDamaged[offsetOf(QStringLiteral("FixedDate"))] = char(0xFF);
    lengthDamaged[offsetOf(QStringLiteral("FixedDate")) + 1] = char(0x7F);

    // Built up block by block in file order: all blocks up to the one holding FixedDate come from
    // the file, that date keeps its first-run value, and the later blocks (operation panel, board
    // position, digit panels) stay as in a first run.
    settings::Settings beforeFixedDate = firstRun;
    beforeFixedDate.folderInfo = stored().folderInfo;
    beforeFixedDate.panelInfo = stored().panelInfo;
    beforeFixedDate.degitInfo = stored().degitInfo;
    beforeFixedDate.chimeiInfo = stored().chimeiInfo;
    beforeFixedDate.soundInfo = stored().soundInfo;
    beforeFixedDate.seiriPrevInfo = stored().seiriPrevInfo;
    beforeFixedDate.seiriPrevInfo.FixedDate = firstRun.seiriPrevInfo.FixedDate;
    settings::Settings allButTheLastValue = stored();
    // Index 69 is panel 70, and its FillZero is the last value in the file. With one byte cut off
    // it is incomplete, so it alone keeps the first-run value.
    allButTheLastValue.degitPanels[69].FillZero = firstRun.degitPanels[69].FillZero;

    const struct {
        const char *name;
        QByteArray bytes;
        const char *endsAt;
        settings::Settings expected;
    } cases[] = {
        {"one byte short", full.chopped(1), "DegitPanelInfo(70).FillZero", allButTheLastValue},
        {"text length damaged", lengthDamaged, "FixedDate", beforeFixedDate},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a model still at its defaults. With a shared one, values applied by the
        // first case would remain where the second expects first-run values.
        settings::SettingsModel fresh;
        writeFile(c.bytes);
        errors.clear();
        setProps = 0;
        LoadSettingsFile(board, fresh, path, windows);
        EXPECT_EQ(fresh.settings(), c.expected);
        // Running out of data still ends in SetProp, unlike a refused value, which stops the load
        // before it.
        EXPECT_EQ(setProps, 1);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_THAT(errors[0].toStdString(), HasSubstr("エラー Code:62\r\n内容:"));
        EXPECT_THAT(errors[0].toStdString(), HasSubstr(c.endsAt));
        EXPECT_THAT(errors[0].toStdString(), HasSubstr("mirune.in4.damaged"));
        EXPECT_EQ(contents(path + QStringLiteral(".damaged")), c.bytes);
        // Without this the next case would find a copy already there, and its own would get a
        // dated name instead of the plain one checked above.
        QFile::remove(path + QStringLiteral(".damaged"));
    }
}

// Whatever stopped the load, the file is kept; an older copy is not
// overwritten but joined by a dated one.
TEST_F(SettingsFileSteps, EveryFailedLoadKeepsTheFileWithoutOverwritingAnOlderCopy)
{
    settings::Settings refused = stored();
    // The file is complete and decodes, but 150 lies outside the list, so this load fails on a
    // value and not on the file's length.
    refused.soundInfo.StepSoundColumn = 150;
    const QByteArray bytes = *settings::encodeSettingsFile(refused, nullptr);
    writeFile(bytes);
    const QString older = path + QStringLiteral(".damaged");
    {
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("older copy");
    }
    load();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_THAT(errors[0].toStdString(), HasSubstr("エラー Code:380"));
    EXPECT_EQ(contents(older), QByteArray("older copy"));
    // The hyphen in the pattern keeps the older copy, which has no date, out of the count.
    const QStringList dated = QDir(dir.path()).entryList({QStringLiteral("mirune.in4.damaged-*")});
    ASSERT_EQ(dated.size(), 1);
    EXPECT_EQ(contents(dir.filePath(dated[0])), bytes);
    EXPECT_THAT(errors[0].toStdString(), HasSubstr(dated[0].toStdString()));
}

// A program whose folder is read-only: its settings file beside it is read
// while the per-user one does not exist, the save goes to the per-user file,
// and a killed save's old temporary beside that one is gone after the start.
TEST_F(SettingsFileSteps, AProgramInAReadOnlyFolderReadsTheFileBesideItAndSavesPerUser)
{
    const QString bin = dir.filePath(QStringLiteral("bin"));
    const QString user = dir.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(user));
    QFile exe(bin + QStringLiteral("/mirune"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    // An empty file is enough here, since the program is never run and only its path is used.
    exe.close();
    const QByteArray bytes = *settings::encodeSettingsFile(stored(), nullptr);
    {
        QFile beside(bin + QStringLiteral("/mirune.in4"));
        ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
        beside.write(bytes);
    }
    const QString staleTemp = user + QStringLiteral("/mirune.in4.x1Y2z3");
    {
        QFile temp(staleTemp);
        ASSERT_TRUE(temp.open(QIODevice::WriteOnly));
        temp.write("half a save");
        // The buffered bytes must be written before the time is set; writing them at close would
        // make the file look new again.
        temp.flush();
        ASSERT_TRUE(temp.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }
    const auto writable = QFile::permissions(bin);
    ASSERT_TRUE(QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Built while the folder is read-only. The permissions are restored on the next line, yet the
    // per-user path is still expected further down, so the choice of file has to be made in the
    // constructor. Restoring them also lets the temporary directory be removed.
    const paths::FileLocations locations(bin + QStringLiteral("/mirune"), user);
    QFile::setPermissions(bin, writable);

    LoadProgramSettings(board, model, locations, windows);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(model.settings(), stored());
    EXPECT_FALSE(QFile::exists(staleTemp));

    SaveSettingsFile(model, locations.settingsFile(), windows);
    EXPECT_EQ(locations.settingsFile(), user + QStringLiteral("/mirune.in4"));
    EXPECT_TRUE(QFile::exists(locations.settingsFile()));
    // The file beside the program served only as a source: after the save it still holds the same
    // bytes.
    EXPECT_EQ(contents(bin + QStringLiteral("/mirune.in4")), bytes);
}

TEST_F(SettingsFileSteps, AListIndexOutsideItsListStopsTheLoadThere)
{
    settings::Settings s = stored();
    s.soundInfo.StepSoundColumn = 150;
    writeFile(*settings::encodeSettingsFile(s, nullptr));
    load();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_THAT(errors[0].toStdString(), HasSubstr("エラー Code:380\r\n内容:"));
    EXPECT_THAT(errors[0].toStdString(), HasSubstr("StepSoundColumn"));
    // Before it: the stored look, the folders, the stop-name page.
    EXPECT_EQ(board.farePanel(1)->Value(), QVariant(QStringLiteral(" ")));
    EXPECT_EQ(model.folderInfo(), stored().folderInfo);
    EXPECT_EQ(model.chimeiInfo(), stored().chimeiInfo);
    // After it: the operation panel's state, the board's place, SetProp.
    EXPECT_EQ(model.ctrlDataInfo().ScrollSpeed, firstRun.ctrlDataInfo.ScrollSpeed);
    // The stored position would have been (10, 20), so (0, 0) shows that the load stopped before
    // moving the board.
    EXPECT_EQ(board.pos(), QPoint(0, 0));
    EXPECT_EQ(setProps, 0);
}

TEST_F(SettingsFileSteps, ABoardPlacedOffEveryScreenComesBackOntoOne)
{
    settings::Settings s = stored();
    // In pixels this is 3000 to the left of the origin and more than 143 million down, so the
    // board has to be brought back in both directions.
    s.formInfo = {-45000, 2147483647};
    writeFile(*settings::encodeSettingsFile(s, nullptr));
    load();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 to get the edge the
    // board's lower side rests on.
    EXPECT_EQ(board.pos(), QPoint(screen.left(), screen.bottom() + 1 - board.height()));
    // The model takes the corrected position too, in stored units, so a later save does not write
    // the unreachable one again.
    EXPECT_EQ(model.formInfo().BoardLeft, screen.left() * 15);
}

// A panel brought back from off the screens is fitted once more after the
// load has given it its final size (the preview area opened).
TEST_F(SettingsFileSteps, AnOperationPanelBroughtBackFitsWithItsFinalSize)
{
    QSize panelSize(300, 200);
    windows.operationPanelSize = [&] { return panelSize; };
    // Stands in for the preview area opening during the load: the width grows from 300 to 500. A
    // position fitted only to the first size would leave 200 pixels of the panel beyond the right
    // edge.
    windows.load.keypadFrame = [&](int) { panelSize = QSize(500, 200); };
    settings::Settings s = stored();
    s.ctrlDataInfo.CtlLeft = 2147483647;
    s.ctrlDataInfo.CtlTop = 2147483647;
    writeFile(*settings::encodeSettingsFile(s, nullptr));
    load();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(model.ctrlDataInfo().CtlLeft, (screen.right() + 1 - 500) * 15);
    EXPECT_EQ(model.ctrlDataInfo().CtlTop, (screen.bottom() + 1 - 200) * 15);
}

// Quitting without ever opening the options dialog still writes every block,
// with the panels' digit settings and the board's place of the moment.
TEST_F(SettingsFileSteps, SavingWritesTheBoardsStateOfTheMomentInEveryBlock)
{
    board.show();
    board.farePanel(70)->setShift(2);
    board.farePanel(70)->setFillZero(1);
    board.move(30, 45);
    SaveSettingsFile(model, path, windows);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The other texts are empty in a first run, so the ten characters of the date are all that is
    // added to the size of an empty file.
    EXPECT_EQ(bytes.size(), settings::SettingsFileEmptyBytes + 10);  // FixedDate of today
    const std::optional<settings::Settings> saved = settings::decodeSettingsFile(bytes, nullptr);
    ASSERT_TRUE(saved);
    // The order is shift, zero mode, fill zero. Panel 70 has the two values set above, and its
    // untouched neighbour shows that they went to the right entry.
    EXPECT_EQ(saved->degitPanels[69], (settings::DegitPanelInfo{2, 0, 1}));
    EXPECT_EQ(saved->degitPanels[68], (settings::DegitPanelInfo{0, 0, 0}));
    // Pixels times 15: 30 becomes 450 and 45 becomes 675.
    EXPECT_EQ(saved->formInfo, (settings::FormInfo{450, 675}));
    EXPECT_EQ(saved->seiriPrevInfo, firstRun.seiriPrevInfo);
}

TEST_F(SettingsFileSteps, AFailedSaveShowsTheBoxAndKeepsTheOldFile)
{
    writeFile("old");
    settings::SettingsModel tooLong;
    settings::SoundInfo sound = tooLong.soundInfo();
    // More than 65535, the largest count an unsigned 16-bit length can hold. The model accepts the
    // text, so the failure comes only when saving.
    sound.TapeSound = QString(70000, u'a');
    ASSERT_TRUE(tooLong.setSoundInfo(sound));
    SaveSettingsFile(tooLong, path, windows);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_THAT(errors[0].toStdString(), HasSubstr("エラー Code:6\r\n内容:"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The save has to fail before it touches the existing file, or the user would lose the last
    // good settings.
    EXPECT_EQ(file.readAll(), QByteArray("old"));
}

} // namespace
} // namespace app
