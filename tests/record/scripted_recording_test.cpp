// mirune-record over a route of the test's own, read back with FFmpeg: the
// streams, the pictures at chosen times against the board's own offscreen
// render of the same moment, the sounds at the moments they were pressed,
// and the same bytes on a second run.
#include "app/recording_session.h"
#include "support/board_reading.h"
#include "lit_segments.h"
#include "media_probe.h"
#include "recording_fixture.h"
#include "scoped_tmpfs.h"

#include <QCryptographicHash>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using recordtest::RecordingWorld;

// The script's timeline at 30 frames a second: the reset is pressed after
// the first frame (33 ms), its lamp test ends at 3.033 s, the wait of one
// second starts with the next frame and データ送り follows at 4.067 s.
const QString kScript = QStringLiteral(
    "# a short run\n"
    "route 12 2   # 系統 12, 区間 2\n"
    "wait 1\n"
    "next\n"
    "wait 2\n");
constexpr double kResetAt = 0.033;
constexpr double kStepAt = 4.067;

std::string panels(const QImage &board, int scale = 1)
{
    return recordtest::litPanels(board, scale);
}

// The board of a session of its own at the moments of the script, drawn
// offscreen by the same code the recorder runs, without an encoder.
struct Reference {
    QImage lampTest, atStop2, atStop3;
};

Reference referenceRender(const RecordingWorld &world)
{
    app::RecordingSession session;
    EXPECT_FALSE(session.start(world.settingsFile()));
    Reference shots;
    QTimer stepper;
    QObject::connect(&stepper, &QTimer::timeout, [&] {
        session.clock().advanceTo(session.clock().now() + timing::Time(100));
        if (session.clock().now() == timing::Time(1500))
            shots.lampTest = session.frame();
    });
    stepper.start(0);
    record::ScriptCommand route;
    route.op = record::ScriptOp::Route;
    route.route = QStringLiteral("12");
    route.start = QStringLiteral("2");
    session.perform(route);
    shots.atStop2 = session.frame();
    record::ScriptCommand next;
    next.op = record::ScriptOp::Next;
    session.perform(next);
    shots.atStop3 = session.frame();
    return shots;
}

QByteArray digest(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

TEST(ScriptedRecording, TheVideoShowsAndSoundsWhatTheScriptDidWhenItDidIt)
{
    RecordingWorld world;
    const QString video = world.path(QStringLiteral("run.mp4"));
    const recordtest::ToolRun run = world.record({world.writeScript(kScript), QStringLiteral("-o"), video});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);

    const recordtest::MediaFacts facts = recordtest::probe(video);
    ASSERT_TRUE(facts.ok);
    EXPECT_EQ(facts.video.codec, QStringLiteral("h264"));
    EXPECT_EQ(QSize(facts.video.width, facts.video.height), QSize(600, 410));
    EXPECT_DOUBLE_EQ(facts.video.frameRate, 30);
    EXPECT_EQ(facts.audio.codec, QStringLiteral("aac"));
    EXPECT_EQ(facts.audio.sampleRate, 48000);
    // The step at 4.067 s, then two seconds.
    EXPECT_NEAR(facts.duration, kStepAt + 2, 0.1);

    const Reference reference = referenceRender(world);
    const std::string stop2 = panels(reference.atStop2);
    const std::string stop3 = panels(reference.atStop3);
    // The states differ and show lit segments, so the comparison can fail.
    ASSERT_NE(stop2, stop3);
    ASSERT_NE(panels(reference.lampTest), stop2);
    ASSERT_NE(stop3.find('1'), std::string::npos);
    EXPECT_EQ(panels(recordtest::frameAt(video, 1.5)), panels(reference.lampTest));
    EXPECT_EQ(panels(recordtest::frameAt(video, 3.6)), stop2);
    EXPECT_EQ(panels(recordtest::frameAt(video, kStepAt + 1)), stop3);

    const std::vector<float> sound = recordtest::decodeAudio(video);
    EXPECT_GT(recordtest::toneShare(sound, recordtest::kRouteSetTone, kResetAt + 0.05, kResetAt + 0.35), 0.9);
    EXPECT_GT(recordtest::toneShare(sound, recordtest::kStepTone, kStepAt + 0.05, kStepAt + 0.25), 0.9);
    // Silence between the two, and neither tone before its press.
    EXPECT_LT(recordtest::level(sound, 0.6, 3.9), 0.002);
    EXPECT_LT(recordtest::level(sound, kStepAt - 0.3, kStepAt - 0.05), 0.002);
}

TEST(ScriptedRecording, ASynchronousStepSoundHoldsTheBoardForItsLengthInTheVideo)
{
    RecordingWorld world(true);
    const QString video = world.path(QStringLiteral("sync.mp4"));
    const recordtest::ToolRun run = world.record({world.writeScript(kScript), QStringLiteral("-o"), video});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // The step's 0.3 s of sound come before the next stop shows, and the
    // script's last wait after that.
    EXPECT_NEAR(recordtest::probe(video).duration, kStepAt + 0.3 + 2, 0.1);
    const Reference reference = referenceRender(world);
    EXPECT_EQ(panels(recordtest::frameAt(video, kStepAt + 0.15)), panels(reference.atStop2));
    EXPECT_EQ(panels(recordtest::frameAt(video, kStepAt + 0.5)), panels(reference.atStop3));
    EXPECT_GT(recordtest::toneShare(recordtest::decodeAudio(video), recordtest::kStepTone, kStepAt + 0.05, kStepAt + 0.25),
              0.9);
}

TEST(ScriptedRecording, TheTapesVoiceIsRecordedAndStepsTheBoard)
{
    RecordingWorld world;
    const QString video = world.path(QStringLiteral("tape.mp4"));
    const recordtest::ToolRun run = world.record(
        {world.writeScript(QStringLiteral("route 12 2\nwait 0.5\ntape-next\nwait-sound\nwait 1\n")), QStringLiteral("-o"), video});
    if (run.exitCode == 2 && run.err.contains(QStringLiteral("Open JTalk")))
        GTEST_SKIP() << "the Open JTalk voice is not installed: " << qPrintable(run.err);
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const recordtest::MediaFacts facts = recordtest::probe(video);
    // The lamp test, half a second, the announcement, a second.
    const double spoken = facts.duration - 3.067 - 0.5 - 1;
    EXPECT_GT(spoken, 0.8);
    const std::vector<float> sound = recordtest::decodeAudio(video);
    EXPECT_GT(recordtest::level(sound, 3.6, 3.6 + spoken), 0.01);
    EXPECT_LT(recordtest::level(sound, facts.duration - 0.8, facts.duration), 0.002);
    // The record's Step 1 moved the board on to stop 3.
    EXPECT_EQ(panels(recordtest::frameAt(video, facts.duration - 0.3)), panels(referenceRender(world).atStop3));
}

TEST(ScriptedRecording, TheSameScriptAndSettingsGiveTheSameBytes)
{
    RecordingWorld world;
    const QString script = world.writeScript(kScript + QStringLiteral("tape-next\nwait-sound\n"));
    const QString one = world.path(QStringLiteral("one.webm"));
    const QString two = world.path(QStringLiteral("two.webm"));
    ASSERT_EQ(world.record({script, QStringLiteral("-o"), one}).exitCode, 0);
    ASSERT_EQ(world.record({script, QStringLiteral("-o"), two}).exitCode, 0);
    EXPECT_FALSE(digest(one).isEmpty());
    EXPECT_EQ(digest(one), digest(two));
}

TEST(ScriptedRecording, TwiceTheScaleIsDrawnAtTwiceTheSize)
{
    RecordingWorld world;
    const QString video = world.path(QStringLiteral("big.mp4"));
    const recordtest::ToolRun run = world.record({world.writeScript(QStringLiteral("route 12 2\nnext\nwait 0.5\n")),
                                                  QStringLiteral("-o"), video, QStringLiteral("--scale"),
                                                  QStringLiteral("2"), QStringLiteral("--fps"), QStringLiteral("60")});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const recordtest::MediaFacts facts = recordtest::probe(video);
    EXPECT_EQ(QSize(facts.video.width, facts.video.height), QSize(1198, 820));
    EXPECT_DOUBLE_EQ(facts.video.frameRate, 60);
    // The same board at twice the size: its panels light as the 1x render's.
    EXPECT_EQ(panels(recordtest::frameAt(video, 3.3), 2), panels(referenceRender(world).atStop3));
}

struct BadCase {
    const char *name;
    const char *script;
    int exitCode;
    const char *message;
};

class ScriptedRecordingRefuses : public testing::TestWithParam<BadCase> {};

TEST_P(ScriptedRecordingRefuses, WithAClearMessageAndNoFile)
{
    const BadCase c = GetParam();
    RecordingWorld world;
    const QString video = world.path(QStringLiteral("run.mp4"));
    const recordtest::ToolRun run =
        world.record({world.writeScript(QString::fromUtf8(c.script)), QStringLiteral("-o"), video});
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << qPrintable(run.err);
    EXPECT_FALSE(QFile::exists(video));
    EXPECT_FALSE(QFile::exists(world.path(QStringLiteral(".run.mp4.part"))));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptedRecordingRefuses,
    testing::Values(BadCase{"UnknownCommand", "route 12\n# fine so far\nwait 1\njump 3\n", 2, "4 行目: 知らないコマンドです: jump"},
                    BadCase{"MissingRoute", "route 12\nwait 1\nroute 99\n", 2, "3 行目: 系統 99 を読めません: 指定した系統のデータがありません"},
                    BadCase{"StartBeyondTheRoute", "route 12 9\n", 2, "1 行目: 系統 12 を読めません: 指定した区間はデータの数よりも多いです"},
                    BadCase{"BadWait", "wait soon\n", 2, "1 行目: wait の秒数"},
                    BadCase{"BadBacklight", "backlight on3\n", 2, "1 行目: backlight は"},
                    BadCase{"RouteNotANumber", "route 1a\n", 2, "1 行目: 系統は 5 桁までの数字です"}),
    [](const testing::TestParamInfo<BadCase> &param) { return std::string(param.param.name); });

TEST(ScriptedRecording, AFullDiskEndsTheRunWithItsReasonAndLeavesNoFile)
{
    recordtest::ScopedTmpfs disk(QStringLiteral("size=64k"));
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    RecordingWorld world;
    const QString video = disk.filePath(QStringLiteral("run.mp4"));
    // Ten seconds of a scrolling name and fares are more than 64 KiB.
    const recordtest::ToolRun run =
        world.record({world.writeScript(QStringLiteral("route 12\nwait 5\nnext\nwait 5\n")), QStringLiteral("-o"), video});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("ディスクに空きがありません"))) << qPrintable(run.err);
    EXPECT_TRUE(disk.entries().isEmpty()) << qPrintable(disk.entries().join(QLatin1Char(' ')));
}

TEST(ScriptedRecording, AFolderThatCannotBeWrittenIsSaidBeforeAnythingRuns)
{
    recordtest::ScopedTmpfs folder(QStringLiteral("ro,size=64k"));
    RecordingWorld world;
    const QString script = world.writeScript(QStringLiteral("route 12\nwait 1\n"));
    const QString video = folder.mounted() ? folder.filePath(QStringLiteral("run.mp4"))
                                           : world.path(QStringLiteral("missing/run.mp4"));
    const recordtest::ToolRun run = world.record({script, QStringLiteral("-o"), video});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("動画ファイル「run.mp4」を書けません"))) << qPrintable(run.err);
    EXPECT_FALSE(QFile::exists(video));
}

TEST(ScriptedRecording, ADriveOverARouteThatDoesNotExistIsRefused)
{
    RecordingWorld world;
    const QString video = world.path(QStringLiteral("drive.mp4"));
    const recordtest::ToolRun run = world.record({QStringLiteral("--drive"), QStringLiteral("99"), QStringLiteral("-o"), video});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("mirune-record: 系統 99 を読めません: 指定した系統のデータがありません")))
        << qPrintable(run.err);
    EXPECT_FALSE(QFile::exists(video));
}

TEST(ScriptedRecording, DriveGoesFromTheResetToTheLastStop)
{
    // Without an announcement file: no 送り, only the steps.
    RecordingWorld world(false, false);
    const QString video = world.path(QStringLiteral("drive.mp4"));
    const recordtest::ToolRun run = world.record({QStringLiteral("--drive"), QStringLiteral("12"), QStringLiteral("-o"), video});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // Reset with its lamp test (3 s), then each of the four stops held for
    // 3 s, the three steps' sounds (0.3 s each) between them.
    const recordtest::MediaFacts facts = recordtest::probe(video);
    EXPECT_NEAR(facts.duration, 3 + 4 * 3 + 3 * 0.3, 0.4);
    const std::vector<float> sound = recordtest::decodeAudio(video);
    int steps = 0;
    for (double t = 3; t + 0.1 < facts.duration; t += 0.05)
        if (recordtest::toneShare(sound, recordtest::kStepTone, t, t + 0.1) > 0.9
            && recordtest::toneShare(sound, recordtest::kStepTone, t - 0.1, t) < 0.5)
            ++steps;
    EXPECT_EQ(steps, RecordingWorld::kStops - 1);
    // The last picture shows the last stop's fares.
    EXPECT_EQ(e2e::readPanel(recordtest::frameAt(video, facts.duration - 0.5), QPoint(0, 0), 2), QStringLiteral(" 420"));
}

} // namespace
