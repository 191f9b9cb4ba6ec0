// The real mirune driven from its operation panel on the demo route: keypad
// entry, the lamp test, the start stop's fares, stepping by button and key,
// the display clear, a key held back by the lamp test and the quit
// confirmation.
#include "board_reading.h"
#include "mirune_run.h"
#include "panel_points.h"

#include <QFile>
#include <gmock/gmock.h>

namespace {

using namespace e2e;
using namespace e2e::panel;

class OperationPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_THROW(run.start());
        program = &run.program();
        board = run.board();
        panel = run.panel();
        ASSERT_TRUE(pollUntil([&] { return readPanel(x.screenshot(), boardAt(), 70) == QStringLiteral("    "); }, 30s))
            << "board never painted";
    }

    QPoint boardAt() { return x.geometry(board).topLeft(); }

    void click(QPoint at) { run.clickIn(panel, at); }
    void key(const QString &window, const QString &keys) { run.keysTo(window, keys); }

    // Waits until the panels 1 to 3 read as expected.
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

    // Every segment of every panel lit, "系統選別中" on the line.
    bool lampTest()
    {
        return pollUntil([&] {
            const QImage shot = x.screenshot();
            for (int k = 1; k <= 70; ++k)
                if (readPanel(shot, boardAt(), k) != QStringLiteral("8888"))
                    return false;
            return litDotsOnTheLine(shot) > 200;
        }, 5s);
    }

    int litDotsOnTheLine(const QImage &shot)
    {
        const QRect line = StopNameRect.translated(boardAt());
        int lit = 0;
        for (int y = line.top(); y <= line.bottom(); ++y)
            for (int x0 = line.left(); x0 <= line.right(); ++x0)
                lit += qRed(shot.pixel(x0, y)) > 0xC0;
        return lit;
    }

    // Answers the quit question with the keys of one of its buttons.
    void answerQuit(const QString &keys)
    {
        key(panel, QStringLiteral("alt+F4"));
        const QString box = x.waitForWindow(QStringLiteral("mirune"), 10s, QStringLiteral("ミルネの終了確認"));
        key(box, keys);
    }

    XSession x;
    MiruneRun run{x};
    QProcess *program = nullptr;
    QString board, panel;
};

TEST_F(OperationPanel, DrivesTheDemoRouteStopByStop)
{
    for (QPoint at : ResetRouteOne)
        click(at);
    ASSERT_TRUE(lampTest());

    // Stop 1 of the demo route: no fare yet on any panel.
    ASSERT_TRUE(shows({QStringLiteral("    "), QStringLiteral("    "), QStringLiteral("    ")}));
    click(StepForward);
    ASSERT_TRUE(shows({QStringLiteral(" 190"), QStringLiteral("    ")}));
    click(StepForward);
    key(board, QStringLiteral("Right"));
    ASSERT_TRUE(shows({QStringLiteral(" 190"), QStringLiteral(" 190"), QStringLiteral(" 190")}));
    key(panel, QStringLiteral("Left"));
    ASSERT_TRUE(shows({QStringLiteral(" 190"), QStringLiteral(" 190"), QStringLiteral("    ")}));

    click(DisplayClear);
    ASSERT_TRUE(shows({QStringLiteral("    "), QStringLiteral("    ")}));
    EXPECT_EQ(litDotsOnTheLine(x.screenshot()), 0);
    click(DisplayClear);
    ASSERT_TRUE(shows({QStringLiteral(" 190"), QStringLiteral(" 190"), QStringLiteral("    ")}));
    EXPECT_GT(litDotsOnTheLine(x.screenshot()), 0);

    answerQuit(QStringLiteral("Escape"));
    EXPECT_FALSE(program->waitForFinished(1000));
    EXPECT_EQ(program->state(), QProcess::Running);

    // A key pressed during the lamp test waits until it is over, then steps.
    click(KeypadReset);
    ASSERT_TRUE(lampTest());
    key(board, QStringLiteral("Right"));
    EXPECT_TRUE(lampTest()) << "the board changed before the lamp test ended";
    ASSERT_TRUE(shows({QStringLiteral(" 190"), QStringLiteral("    ")}));
    answerQuit(QStringLiteral("alt+y"));
    ASSERT_TRUE(program->waitForFinished(10000)) << "still running after yes";
    EXPECT_EQ(program->exitCode(), 0);
    // Yes ran the shutdown, which writes the settings file beside the program.
    EXPECT_TRUE(QFile::exists(run.settingsFile()));
}

} // namespace
