// mirune-settings as a user runs it: the built executable on files in a
// temporary folder.

#include "device_node.h"
#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace {

using ::testing::HasSubstr;
using namespace settings;

// Runs the mirune-settings executable in a child process and judges it by exit code, output
// streams and the files it leaves behind. Input starts as sample(), which sampleBytes() encodes
// with the library linked into the test; offsetOf() then finds where a named value lies so that a
// case can damage exactly that spot. The fixture writes the bytes to its temporary folder, run()
// starts the tool on them, and finish() collects the result as a ToolRun. Tests of from-json first
// let to-json produce the JSON they start from, so they depend on that subcommand working.
struct ToolRun {
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

QString toolPath()
{
    return qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/mirune-settings");
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value, so a timeout is
// recorded as a failure and the caller still gets a result. After a crash Qt gives exitCode() no
// meaning; look at crashed first.
ToolRun finish(QProcess &process)
{
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.exitStatus() != QProcess::NormalExit,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

ToolRun run(const QStringList &args)
{
    QProcess process;
    process.start(toolPath(), args);
    return finish(process);
}

// Settings with texts in full-width characters and values off the first run.
Settings sample()
{
    Settings s = firstRunSettings(QDate(2026, 12, 20), QPoint(12000, 9000));
    // Takes 23 bytes in Shift_JIS, the number the dump test expects: 6 for "/home/", 6 for three
    // full-width characters, 1 for the slash and 10 for five more.
    s.folderInfo.FareDataFolder = QStringLiteral("/home/運転士/運賃データ");
    s.soundInfo.StepSoundByColumn = Chosen;
    s.soundInfo.StepSoundAlways = NotChosen;
    s.soundInfo.StepSoundColumn = 70;
    s.chimeiInfo.ChimeiForeColor = 0x0000FF;
    s.degitPanels[4] = {2, 1, 1};
    return s;
}

QByteArray sampleBytes()
{
    return encodeSettingsFile(sample(), nullptr).value();
}

// Where the named value starts in bytes.
qint64 offsetOf(const QByteArray &bytes, const QString &name)
{
    // The decoder fills this in the order of settingsFileLayout(), so one index serves both lists.
    // A name that is not in the layout gives -1, which callers use unchecked as a position; spell
    // names exactly as the layout does.
    std::vector<qint64> offsets;
    decodeSettingsImage(bytes, nullptr, &offsets);
    const std::vector<StoredSlot> &layout = settingsFileLayout();
    for (std::size_t i = 0; i < layout.size(); ++i)
        if (layout[i].name == name)
            return offsets[i];
    return -1;
}

class SettingsTool : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    // A failed ASSERT here leaves only this helper, not the test that called it. Opening with
    // WriteOnly truncates, so a name can be reused from case to case without leftovers of a longer
    // file.
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened reads as empty, so a comparison with expected content fails
    // instead of stopping the test.
    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(SettingsTool, DumpShowsEveryFieldByNameWithTextsDecoded)
{
    write("s.in4", sampleBytes());
    const ToolRun dump = run({"dump", path("s.in4")});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    EXPECT_THAT(dump.out.toStdString(), HasSubstr("      0  FareDataFolder = \"/home/運転士/運賃データ\"（23 バイト）"));
    EXPECT_THAT(dump.out.toStdString(), HasSubstr("ブロック 7 CtrlDataInfo"));
    EXPECT_THAT(dump.out.toStdString(), HasSubstr("ChimeiForeColor = 0x000000FF"));
    EXPECT_THAT(dump.out.toStdString(), HasSubstr("DegitPanelInfo(5).Shift = 2"));
    // One line per value, besides the heading and the 11 block lines.
    EXPECT_EQ(dump.out.count(u'\n'), 1 + 11 + int(settingsFileLayout().size()));
}

// A file the program did not write: an invalid Shift_JIS text, a block-10
// count of 7 and bytes after block 11 all come back unchanged.
TEST_F(SettingsTool, ToJsonAndBackGivesTheSameBytes)
{
    QByteArray bytes = sampleBytes();
    const qint64 tapeFolder = offsetOf(bytes, QStringLiteral("TapeDataFolder"));
    // Overwrites the two length bytes of an empty text with length 3 (03 00) and the bytes 81 ff
    // 41, which needs TapeDataFolder to be empty in the sample. The explicit size 5 keeps the zero
    // byte from ending the literal early.
    bytes.replace(tapeFolder, 2, QByteArray("\x03\x00\x81\xff\x41", 5));
    // The offset is looked up only now because the longer text has moved everything behind it by
    // three bytes.
    bytes[offsetOf(bytes, QStringLiteral("DegitPanelCount"))] = 7;
    bytes += QByteArray("\x00\x01tail", 6);
    write("foreign.in4", bytes);
    const ToolRun toJson = run({"to-json", path("foreign.in4"), "-o", path("foreign.json")});
    ASSERT_EQ(toJson.exitCode, 0) << toJson.err.toStdString();
    EXPECT_THAT(read("foreign.json").toStdString(), HasSubstr("\"TapeDataFolder\": {\"cp932\": \"81 ff 41\"}"));
    const ToolRun fromJson = run({"from-json", path("foreign.json"), "-o", path("back.in4")});
    ASSERT_EQ(fromJson.exitCode, 0) << fromJson.err.toStdString();
    // Compared as hex so that a mismatch prints readably.
    EXPECT_EQ(read("back.in4").toHex(), bytes.toHex());
}

TEST_F(SettingsTool, CheckSaysWhetherTheBoardLoadsTheFileAndWhereItStops)
{
    const QByteArray good = sampleBytes();
    QByteArray badIndex = good;
    const qint64 columnAt = offsetOf(good, QStringLiteral("StepSoundColumn"));
    // Replaces the 70 from sample() in place as a 16-bit little-endian number; the length stays
    // the same, so only the value itself can be at fault.
    qToLittleEndian<qint16>(150, badIndex.data() + columnAt);
    struct Case {
        const char *name;
        QByteArray bytes;
        int exitCode;
        std::string says;
    };
    // Cutting at columnAt + 1 keeps one of the two bytes of StepSoundColumn, so the file ends
    // inside a value. Dropping just the last byte of the file instead damages the final value,
    // FillZero of panel 70.
    const Case cases[] = {
        {"good", good, 0, "すべて読み込めます"},
        {"truncated", good.left(columnAt + 1), 1, QStringLiteral("ブロック 5（SoundInfo）の StepSoundColumn の途中で終わっています（StepSoundColumn はバイト位置 %1").arg(columnAt).toStdString()},
        {"one byte short", good.chopped(1), 1, "その前までの設定を読み込み、DegitPanelInfo(70).FillZero から後は今の設定のままにして、エラー Code:62"},
        {"index", badIndex, 1, "エラー Code:380\n内容:設定ファイルの StepSoundColumn の値 150 は受け付けられません"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write("c.in4", c.bytes);
        const ToolRun check = run({"check", path("c.in4")});
        EXPECT_EQ(check.exitCode, c.exitCode);
        EXPECT_THAT((check.out + check.err).toStdString(), HasSubstr(c.says));
    }
    EXPECT_EQ(run({"check", path("none.in4")}).exitCode, 1);
}

// What is no settings file is refused before it is opened, with its cause in
// Japanese, code 75 as the board would show, and the subcommand in front.
TEST_F(SettingsTool, InputsThatAreNoFileAreRefusedWithTheirCause)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.in4")));
    // Opening a FIFO that nobody writes to would block, so a tool that tried it would show up as a
    // timeout in finish().
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.in4")).constData(), 0600), 0);
    struct Case {
        const char *subcommand;
        const char *name;
        const char *cause;
    };
    const Case cases[] = {
        {"check", "folder.in4", "フォルダーです"},
        {"check", "fifo.in4", "FIFO"},
        {"dump", "folder.in4", "フォルダーです"},
        {"to-json", "fifo.in4", "FIFO"},
        {"from-json", "fifo.in4", "FIFO"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.subcommand) + " " + c.name);
        QStringList args{QString::fromLatin1(c.subcommand), path(c.name)};
        // Only to-json and from-json have "json" in their names, and only they are given an output
        // file.
        if (std::string(c.subcommand).find("json") != std::string::npos)
            args << QStringLiteral("-o") << path("out");
        const ToolRun result = run(args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.err.toStdString(), HasSubstr(std::string("mirune-settings ") + c.subcommand + ": 設定ファイル"));
        EXPECT_THAT(result.err.toStdString(), HasSubstr(c.cause));
        if (std::string(c.subcommand) == "check") {
            EXPECT_THAT(result.err.toStdString(), HasSubstr("Code:75"));
        }
    }
}

// -o naming a device or a FIFO leaves it as it was instead of putting a file
// in its place.
TEST_F(SettingsTool, OutputThatIsNoFileIsRefused)
{
    write("s.in4", sampleBytes());
    // The JSON comes from a successful run, which leaves the output target as the reason for the
    // refusals below.
    ASSERT_EQ(run({"to-json", path("s.in4"), "-o", path("s.json")}).exitCode, 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("out.fifo")).constData(), 0600), 0);
    const QString device = testsupport::nullDeviceIn(dir.path());
    ASSERT_FALSE(device.isEmpty());
    for (const QString &target : {device, path("out.fifo")}) {
        SCOPED_TRACE(target.toStdString());
        const ToolRun result = run({"from-json", path("s.json"), "-o", target});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.err.toStdString(), HasSubstr("mirune-settings from-json: 設定ファイル"));
        // A tool that renamed a finished file over the target would leave a regular file here.
        EXPECT_FALSE(QFileInfo(target).isFile());
    }
}

TEST_F(SettingsTool, FromJsonRefusesWhatItCannotStoreAndWritesNothing)
{
    write("s.in4", sampleBytes());
    ASSERT_EQ(run({"to-json", path("s.in4"), "-o", path("s.json")}).exitCode, 0);
    const QByteArray json = read("s.json");
    struct Case {
        const char *from;
        const char *to;
        const char *says;
    };
    // Each pair is a text replacement in the to-json output, so spacing, key order and line ends
    // must match what the tool prints. The cases are an unknown key, a missing key, a number above
    // the 16-bit maximum of 32767, a character outside Shift_JIS (é, the fourth of "café") and a
    // word where a number belongs.
    const Case cases[] = {
        {"\"ScrollWait\": 0", "\"ScrollWait\": 0, \"ScrolWait\": 1", "知らない項目 \"ScrolWait\""},
        {"\"BoardLeft\": 0,\n", "", "FormInfo.BoardLeft がありません"},
        {"\"KeypadIndex\": 0", "\"KeypadIndex\": 40000", "KeypadIndex の値 40000 は -32768 から 32767"},
        {"\"TapeSound\": \"\"", "\"TapeSound\": \"caf\\u00e9\"", "TapeSound の 4 文字目は Shift_JIS"},
        {"\"DegitLitColor\": \"0x0072D2F8\"", "\"DegitLitColor\": \"yellow\"", "DegitLitColor は整数"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        QByteArray edited = json;
        // Without this, a pattern that no longer matches would leave the JSON valid and the case
        // would test nothing.
        ASSERT_TRUE(edited.contains(c.from));
        write("e.json", edited.replace(c.from, c.to));
        // Written anew for each case, so one that does overwrite it cannot affect the next.
        write("old.in4", "old");
        const ToolRun fromJson = run({"from-json", path("e.json"), "-o", path("old.in4")});
        EXPECT_EQ(fromJson.exitCode, 1);
        EXPECT_THAT(fromJson.err.toStdString(), HasSubstr(c.says));
        EXPECT_EQ(read("old.in4"), QByteArray("old"));
    }
}

// The writer dies (or its write fails) when the file reaches 512 bytes, the
// size limit the shell sets; the file it was replacing stays as it was.
TEST_F(SettingsTool, AWriterStoppedHalfWayLeavesTheOldFileIntact)
{
    write("s.in4", sampleBytes());
    ASSERT_EQ(run({"to-json", path("s.in4"), "-o", path("s.json")}).exitCode, 0);
    const QByteArray old = sampleBytes().left(600) + "old";
    struct Case {
        const char *name;
        const char *shell;
        bool crashed;
    };
    // Going over the limit raises SIGXFSZ, which kills by default; the empty trap makes it
    // ignored, which survives exec, so the write returns an error instead. exec puts the tool in
    // the shell's place, letting QProcess see the signal itself rather than a shell's exit code.
    const Case cases[] = {
        {"killed", "ulimit -f 1; exec \"$0\" from-json \"$1\" -o \"$2\"", true},
        {"write fails", "trap '' XFSZ; ulimit -f 1; exec \"$0\" from-json \"$1\" -o \"$2\"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write("target.in4", old);
        QProcess process;
        // After the -c script, sh takes the next arguments as $0, $1 and $2: the tool, the JSON
        // and the target.
        process.start(QStringLiteral("/bin/sh"), {"-c", c.shell, toolPath(), path("s.json"), path("target.in4")});
        const ToolRun result = finish(process);
        EXPECT_EQ(result.crashed, c.crashed);
        if (!c.crashed) {
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_THAT(result.err.toStdString(), HasSubstr("書き込めません"));
        }
        EXPECT_EQ(read("target.in4"), old);
    }
}

} // namespace
