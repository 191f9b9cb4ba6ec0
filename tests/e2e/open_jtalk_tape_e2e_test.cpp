// The real mirune with the Open JTalk voice on the demo route, its sound on
// SDL's disk driver (the mixed stream written to a file): after a reset,
// "送り" speaks record 1 into the stream and steps the board.
#include "announce/open_jtalk_fixture.h"
#include "board_reading.h"
#include "panel_points.h"
#include "x_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace e2e;
using namespace e2e::panel;

// Samples of the mixed stream from byte offset on that are not silence.
int loudSamples(const QString &path, qint64 from)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from))
        return 0;
    const QByteArray bytes = file.readAll();
    int loud = 0;
    for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4) {
        float sample = 0;
        std::memcpy(&sample, bytes.constData() + i, 4);
        loud += std::abs(sample) > 0.01f;
    }
    return loud;
}

qint64 sizeOf(const QString &path)
{
    return QFileInfo(path).size();
}

TEST(OpenJTalkTape, NextSpeaksRecordOneIntoTheSoundStreamAndStepsTheBoard)
{
    std::string why;
    if (!announcetest::openJTalkOrWhy(why))
        GTEST_SKIP() << why;
    QTemporaryDir workDir;
    const QString demo = qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/demo/");
    for (const char *name : {"1.hy3", "1tp.csv"})
        ASSERT_TRUE(QFile::copy(demo + QLatin1String(name), workDir.filePath(QLatin1String(name))));
    const QString exe = privateMirune(workDir);
    ASSERT_FALSE(exe.isEmpty());
    ASSERT_TRUE(QFile::link(announcetest::builtVoicesFolder(), workDir.filePath(QStringLiteral("bin/voices"))));
    const QString stream = workDir.filePath(QStringLiteral("stream.raw"));
    QProcessEnvironment env;
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
    env.insert(QStringLiteral("SDL_DISKAUDIOFILE"), stream);
    // No speech service: only the Open JTalk voice can speak.
    env.insert(QStringLiteral("SPEECHD_ADDRESS"), QStringLiteral("unix_socket:") + workDir.filePath(QStringLiteral("none")));

    XSession x;
    x.start(exe, {}, workDir.path(), env);
    const QString board = x.waitForWindow(QStringLiteral("mirune"), 30s, QStringLiteral("ミルネ盤"));
    const QString panel = x.waitForWindow(QStringLiteral("mirune"), 30s, QStringLiteral("集中操作盤"));
    const auto click = [&](QPoint at) {
        x.run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), panel,
                                          QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                                          QStringLiteral("1")});
    };
    const auto shows = [&](const QStringList &panels) {
        return pollUntil([&] {
            const QImage shot = x.screenshot();
            for (int k = 1; k <= panels.size(); ++k)
                if (readPanel(shot, x.geometry(board).topLeft(), k) != panels.at(k - 1))
                    return false;
            return true;
        }, 10s);
    };

    for (QPoint at : ResetRouteOne)
        click(at);
    ASSERT_TRUE(shows({QStringLiteral("8888")}));
    ASSERT_TRUE(shows({QStringLiteral("    "), QStringLiteral("    ")}));
    // The sound device opens with the first sound: the speech.
    const qint64 before = sizeOf(stream);
    EXPECT_EQ(loudSamples(stream, 0), 0);

    click(TapeNext);
    EXPECT_TRUE(shows({QStringLiteral(" 190"), QStringLiteral("    ")})) << "the board did not step with the tape";
    // 「次は、本町です。おおりの方はお知らせください。」: some seconds of speech
    // at 48 kHz, in two channels.
    EXPECT_TRUE(pollUntil([&] { return loudSamples(stream, before) > 2 * 48000; }, 15s))
        << "no speech in the sound stream";
}

} // namespace
