// Recording the real mirune live: Ctrl+R on the board starts, the panel's
// title counts the time, Ctrl+R on the panel stops, and the file in the
// videos folder holds what the screen showed.
#include "board_reading.h"
#include "record/lit_segments.h"
#include "record/media_probe.h"
#include "x_session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

using namespace e2e;

// Offsets are pixels inside the operation panel's window, not on the screen, because click() hands
// them to xdotool together with that window.
constexpr QPoint KeyRoute(71, 130);
constexpr QPoint KeyStop(103, 130);
constexpr QPoint Key1(39, 102);
constexpr QPoint KeypadReset(70, 156);
constexpr QPoint StepForward(205, 58);

class LiveRecording : public ::testing::Test {
protected:
    // A failed assertion here ends the set-up, and gtest then skips the test body, so the body can
    // rely on both windows being found and the board being painted.
    void SetUp() override
    {
        ASSERT_TRUE(workDir.isValid());
        const QString bin = qEnvironmentVariable("MIRUNE_BINARY_DIR");
        ASSERT_TRUE(QFile::copy(bin + QStringLiteral("/bin/demo/1.hy3"), workDir.filePath(QStringLiteral("1.hy3"))));
        ASSERT_TRUE(QDir(workDir.path()).mkdir(QStringLiteral("bin")));
        const QString exe = workDir.filePath(QStringLiteral("bin/mirune"));
        // QFile::copy carries the permissions over, so the copy can be executed. Run from a folder
        // of its own, it finds no settings file left by another run.
        ASSERT_TRUE(QFile::copy(bin + QStringLiteral("/bin/mirune"), exe));
        program = &x.start(exe, {}, workDir.path());
        board = x.waitForWindow(QStringLiteral("mirune"), 30s, QStringLiteral("ミルネ盤"));
        panel = x.waitForWindow(QStringLiteral("mirune"), 30s, QStringLiteral("集中操作盤"));
        // Panel 70 reads as four blanks only once the board is drawn that far; a shortcut sent
        // earlier could arrive before the window is ready.
        ASSERT_TRUE(pollUntil([&] { return readPanel(x.screenshot(), boardAt(), 70) == QStringLiteral("    "); }, 30s));
    }

    // Asked afresh on each call, so a window moved after the start is still read at the right
    // place.
    QPoint boardAt() { return x.geometry(board).topLeft(); }

    void click(QPoint at)
    {
        x.run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), panel,
                                          QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                                          QStringLiteral("1")});
    }

    void key(const QString &window, const QString &keys)
    {
        // --sync holds the key back until the window is active; otherwise it could go to the
        // window that had the focus before.
        x.run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window,
                                          QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
    }

    QStringList recordings() const
    {
        return QDir(x.homeDir() + QStringLiteral("/Videos/Mirune")).entryList({QStringLiteral("*.mp4")}, QDir::Files);
    }

    XSession x;
    QTemporaryDir workDir;
    QProcess *program = nullptr;
    QString board, panel;
};

TEST_F(LiveRecording, CtrlRStartsAndStopsAndTheFileHoldsTheBoard)
{
    // The title pattern below refuses 00:00, so a match proves that the count has advanced, not
    // just that recording began.
    key(board, QStringLiteral("ctrl+r"));
    // The title counts the seconds recorded.
    EXPECT_FALSE(x.waitForWindow(QStringLiteral("mirune"), 10s, QStringLiteral("^集中操作盤 ● 録画中 00:0[1-9]$")).isEmpty());

    for (QPoint at : {KeyRoute, Key1, KeyStop, Key1, KeypadReset})
        click(at);
    // The first stop shows no fare, so the board has to step once to give panel 1 digits to
    // compare.
    click(StepForward);
    std::string shown;
    // The digits and the segments come from the same screenshot, so shown describes exactly the
    // picture that passed. Blank panels, the lamp test's 8888 and readings with a question mark
    // are polled past.
    ASSERT_TRUE(pollUntil([&] {
        const QImage shot = x.screenshot();
        const QString digits = readPanel(shot, boardAt(), 1);
        shown = recordtest::litSegments(shot, boardAt(), 1);
        return digits != QStringLiteral("    ") && digits != QStringLiteral("8888") && !digits.contains(u'?');
    }, 15s));
    key(panel, QStringLiteral("ctrl+r"));

    // The end shows the file's path; the title is the panel's own again.
    const QString box = x.waitForWindow(QStringLiteral("mirune"), 20s, QStringLiteral("mirune"));
    EXPECT_FALSE(box.isEmpty());
    // The anchors matter: without them the title that still carries the recording time would match
    // too.
    EXPECT_FALSE(x.waitForWindow(QStringLiteral("mirune"), 5s, QStringLiteral("^集中操作盤$")).isEmpty());
    const QStringList files = recordings();
    // Fatal, because files.front() needs an entry.
    ASSERT_EQ(files.size(), 1);
    EXPECT_THAT(files.front().toStdString(), testing::MatchesRegex("mirune_[0-9-]+_[0-9-]+\\.mp4"));
    const QString video = x.homeDir() + QStringLiteral("/Videos/Mirune/") + files.front();

    const recordtest::MediaFacts facts = recordtest::probe(video);
    ASSERT_TRUE(facts.ok);
    EXPECT_EQ(facts.video.codec, QStringLiteral("h264"));
    EXPECT_EQ(QSize(facts.video.width, facts.video.height), QSize(600, 410));
    EXPECT_DOUBLE_EQ(facts.video.frameRate, 30);
    EXPECT_EQ(facts.audio.codec, QStringLiteral("aac"));
    // The reset's lamp test alone takes three seconds.
    EXPECT_GT(facts.duration, 4.0);
    EXPECT_LT(facts.duration, 60.0);
    // Pictures and sound last equally long.
    EXPECT_NEAR(double(facts.videoFrames), facts.duration * 30, 1.5);
    // The last frames show the stop the screen showed when recording ended,
    // and the lamp test before it.
    EXPECT_EQ(recordtest::litSegments(recordtest::frameAt(video, facts.duration - 0.2), QPoint(0, 0), 1), shown);
    // Recorded frames hold the board alone, so its origin is (0, 0) instead of boardAt(). Four
    // digits of seven segments give the 28 ones of a fully lit panel. A three-second lamp test
    // sampled every half second is met about six times, so the steps cannot jump over it.
    bool lampSeen = false;
    for (double t = 0.5; t < facts.duration && !lampSeen; t += 0.5)
        lampSeen = recordtest::litSegments(recordtest::frameAt(video, t), QPoint(0, 0), 40) == std::string(28, '1');
    EXPECT_TRUE(lampSeen);
}

} // namespace
