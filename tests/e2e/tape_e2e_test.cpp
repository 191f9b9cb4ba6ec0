// The real mirune with a real voice: a speech service of the test's own
// (speech-dispatcher with espeak-ng, sound to ALSA's null device). After a
// reset of demo route 1, "送り" speaks the next stop and steps the board,
// "戻し" on record 1 steps it back without speaking.
#include "announce/private_speech_service.h"
#include "board_reading.h"
#include "mirune_run.h"
#include "panel_points.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace e2e;
using namespace e2e::panel;

// Where the sixth character of the group's caption stands, which only
// "音合使用不可" has; and the first, which both captions have.
constexpr QRect CaptionSixth(59, 2, 12, 12);
constexpr QRect CaptionFirst(2, 2, 12, 12);

int yellowPixels(const QImage &shot, const QRect &area)
{
    int yellow = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            yellow += qRed(p) > 0xC0 && qGreen(p) > 0xC0 && qBlue(p) < 0x60;
        }
    return yellow;
}

class Tape : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        if (!service.start(&why, 4))
            GTEST_SKIP() << why.toStdString();
        const QString demo = qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/demo/");
        ASSERT_TRUE(QFile::copy(demo + QStringLiteral("1tp.csv"), run.workDir().filePath(QStringLiteral("1tp.csv"))));
        QProcessEnvironment env;
        env.insert(QStringLiteral("SPEECHD_ADDRESS"), service.address());
        ASSERT_NO_THROW(run.start(env));
        program = &run.program();
        board = run.board();
        panel = run.panel();
    }

    QPoint boardAt() { return x.geometry(board).topLeft(); }
    // xdotool's geometry of a framed window is off by the title bar, so the
    // client's corner comes from xwininfo.
    QPoint panelAt()
    {
        const QString info = x.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), panel});
        static const QRegularExpression pattern(
            QStringLiteral(R"(Absolute upper-left X:\s*(-?\d+).*Absolute upper-left Y:\s*(-?\d+))"),
            QRegularExpression::DotMatchesEverythingOption);
        const auto match = pattern.match(info);
        return match.hasMatch() ? QPoint(match.captured(1).toInt(), match.captured(2).toInt()) : QPoint();
    }
    QRect onPanel(const QRect &area) { return area.translated(panelAt() + TapeGroup); }

    void click(QPoint at)
    {
        x.run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), panel,
                                          QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                                          QStringLiteral("1")});
    }

    bool shows(const QStringList &panels)
    {
        return pollUntil([&] {
            const QImage shot = x.screenshot();
            for (int k = 1; k <= panels.size(); ++k)
                if (readPanel(shot, boardAt(), k) != panels.at(k - 1))
                    return false;
            return true;
        }, 10s);
    }

    announcetest::PrivateSpeechService service;
    XSession x;
    MiruneRun run{x};
    QProcess *program = nullptr;
    QString board, panel;
};

TEST_F(Tape, NextSpeaksAndStepsTheBoardBackOnRecordOneStepsItBackSilently)
{
    // The voice engine starts while the windows are up; then the caption
    // loses its "不".
    const bool usable = pollUntil([&] {
        const QImage shot = x.screenshot();
        return yellowPixels(shot, onPanel(CaptionFirst)) > 0 && yellowPixels(shot, onPanel(CaptionSixth)) == 0;
    }, 60s);
    ASSERT_TRUE(usable) << "the tape group never read 音合使用可";

    for (QPoint at : ResetRouteOne)
        click(at);
    ASSERT_TRUE(shows({QStringLiteral("8888")}));
    ASSERT_TRUE(shows({QStringLiteral("    "), QStringLiteral("    ")}));

    const int spokenBefore = service.textsSpoken();
    click(TapeNext);
    EXPECT_TRUE(shows({QStringLiteral(" 190"), QStringLiteral("    ")})) << "the board did not step with the tape";
    EXPECT_TRUE(pollUntil([&] { return service.textsSpoken() > spokenBefore; }, 10s)) << "nothing was spoken";

    const int spokenFirst = service.textsSpoken();

    // Back on record 1, whose Step is 1: no speech, the board steps back.
    click(TapeBack);
    EXPECT_TRUE(shows({QStringLiteral("    "), QStringLiteral("    ")}));
    EXPECT_EQ(service.textsSpoken(), spokenFirst);
    // Records 2 and 3 take the board to stops 2 and 3.
    click(TapeNext);
    EXPECT_TRUE(shows({QStringLiteral(" 190"), QStringLiteral("    ")}));
    click(TapeNext);
    EXPECT_TRUE(shows({QStringLiteral(" 190"), QStringLiteral(" 190"), QStringLiteral("    ")}));
    EXPECT_TRUE(pollUntil([&] { return service.textsSpoken() >= spokenBefore + 3; }, 10s));
}

} // namespace
