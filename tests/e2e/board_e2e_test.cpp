// The real mirune on a private X display with a window manager: where the
// board appears, its cut corners, dragging it, and what it shows.
#include "board_reading.h"
#include "mirune_run.h"

#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <set>

namespace {

using namespace e2e;

// A point of the bare picture: below the stop-name line, above the first row.
constexpr QPoint PicturePoint(300, 95);
// A point on the stop-name line.
constexpr QPoint StopNamePoint(300, 50);

class BoardWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_THROW(run.start());
        program = &run.program();
        window = run.board();
        ASSERT_TRUE(pollUntil([&] { return x.geometry(window) == QRect(0, 0, 599, 410); }, 30s))
            << "board not at (0, 0) as 599 x 410";
        ASSERT_TRUE(pollUntil([&] { return painted(x.screenshot()); }, 30s)) << "board never painted";
    }

    // All 70 panels drawn alike, none of them missing.
    static bool painted(const QImage &shot)
    {
        const QImage first = shot.copy(panelRect(1));
        for (int k = 2; k <= 70; ++k)
            if (shot.copy(panelRect(k)) != first)
                return false;
        return colours(first).size() >= 2;
    }

    static std::set<QRgb> colours(const QImage &image)
    {
        std::set<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y));
        return seen;
    }

    QPoint boardPos() { return x.geometry(window).topLeft(); }

    // Presses a button at from (screen), moves by delta in steps and lets go.
    // The window manager follows the pointer only once it has grabbed it, so
    // the last step is repeated until the board arrives or time runs out.
    void drag(QPoint from, QPoint delta, int button, std::optional<QPoint> arrival)
    {
        x.mouseMove(from);
        x.mouseDown(button);
        for (int step = 1; step <= Steps; ++step)
            x.mouseMove(from + delta * step / Steps);
        if (arrival) {
            pollUntil([&] {
                x.mouseMove(from + delta - QPoint(1, 0));
                x.mouseMove(from + delta);
                return near(boardPos(), *arrival);
            }, 20s);
        }
        x.mouseUp(button);
    }

    // The move starts from where the pointer is when the board handles the
    // press; on a loaded machine that can be a step or two into the drag, so
    // a moved board lands within a few steps of the target. A drag that
    // should not have moved it would put it a whole drag further.
    static constexpr int Steps = 16;
    static bool near(QPoint at, QPoint target)
    {
        const QPoint off = at - target;
        return std::abs(off.x()) <= 20 && std::abs(off.y()) <= 20;
    }

    XSession x;
    MiruneRun run{x};
    QProcess *program = nullptr;
    QString window;
};

TEST_F(BoardWindow, StartsAtTheTopLeftWithItsCornersCut)
{
    const QImage shot = x.screenshot();
    const QRgb root = shot.pixel(x.screenSize().width() - 1, x.screenSize().height() - 1);
    struct Corner {
        QPoint cut, inside;
    };
    const Corner corners[] = {
        {{0, 0}, {1, 1}}, {{598, 0}, {597, 1}}, {{0, 409}, {1, 408}}, {{598, 409}, {597, 408}}};
    for (const Corner &c : corners) {
        EXPECT_EQ(shot.pixel(c.cut), root) << "corner " << c.cut.x() << "," << c.cut.y() << " not cut";
        EXPECT_NE(shot.pixel(c.inside), root) << "board missing at " << c.inside.x() << "," << c.inside.y();
    }
    for (QPoint edge : {QPoint(1, 0), QPoint(0, 1), QPoint(597, 409), QPoint(598, 408)})
        EXPECT_NE(shot.pixel(edge), root) << "edge pixel " << edge.x() << "," << edge.y() << " cut";
}

TEST_F(BoardWindow, LeftDragOnThePictureMovesTheBoard)
{
    drag(PicturePoint, QPoint(100, 85), 1, QPoint(100, 85));
    const QPoint first = boardPos();
    EXPECT_TRUE(near(first, QPoint(100, 85))) << first.x() << "," << first.y();
    drag(PicturePoint + first, QPoint(-60, -25), 1, first + QPoint(-60, -25));
    EXPECT_TRUE(near(boardPos(), first + QPoint(-60, -25))) << boardPos().x() << "," << boardPos().y();
}

// A drag that must not move the board is followed by one that must: if the
// first had moved it, the second would end elsewhere.
TEST_F(BoardWindow, DragOnAPanelTheStopNameOrWithTheRightButtonLeavesItInPlace)
{
    drag(panelRect(37).center(), QPoint(100, 85), 1, std::nullopt);
    drag(StopNamePoint, QPoint(100, 85), 1, std::nullopt);
    drag(PicturePoint, QPoint(100, 85), 3, std::nullopt);
    drag(PicturePoint, QPoint(100, 85), 1, QPoint(100, 85));
    EXPECT_TRUE(near(boardPos(), QPoint(100, 85))) << boardPos().x() << "," << boardPos().y();
}

TEST_F(BoardWindow, ScreenshotShowsTheSeventyPanels)
{
    const QImage shot = x.screenshot();
    const QImage board = shot.copy(0, 0, 599, 410);
    const QString dir = qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/e2e");
    QDir().mkpath(dir);
    EXPECT_TRUE(board.save(dir + QStringLiteral("/board.png")));

    EXPECT_TRUE(painted(shot));
    // Every panel lies exactly where the grid puts it: its four corner pixels
    // show the panel's background, the pixels just outside its four edges
    // show the picture around it.
    const QRgb panelBack = shot.pixel(panelRect(1).topLeft());
    for (int k = 1; k <= 70; ++k) {
        const QRect r = panelRect(k);
        for (QPoint inside : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            EXPECT_EQ(shot.pixel(inside), panelBack) << "panel " << k << " at " << inside.x() << "," << inside.y();
        const QPoint outside[] = {r.topLeft() - QPoint(1, 0), r.topLeft() - QPoint(0, 1),
                                  r.bottomRight() + QPoint(1, 0), r.bottomRight() + QPoint(0, 1),
                                  r.topRight() + QPoint(1, 0), r.bottomLeft() + QPoint(0, 1)};
        for (QPoint beside : outside)
            EXPECT_NE(shot.pixel(beside), panelBack) << "panel " << k << " reaches " << beside.x() << "," << beside.y();
    }
    // Still running: nothing above crashed it.
    EXPECT_EQ(program->state(), QProcess::Running);
}

// The startup benchmark times runs that end right after the board's first
// paint: such a run must end by itself, past the quit question, with 0.
TEST(FirstPaintExit, ARunThatEndsAtItsFirstPaintEndsByItselfWithZero)
{
    XSession x;
    QTemporaryDir workDir;
    ASSERT_TRUE(workDir.isValid());
    const QString exe = privateMirune(workDir);
    ASSERT_FALSE(exe.isEmpty());
    QProcessEnvironment env;
    env.insert(QStringLiteral("MIRUNE_EXIT_AFTER_SHOW"), QStringLiteral("1"));
    QProcess &program = x.start(exe, {}, workDir.path(), env);
    ASSERT_TRUE(program.waitForFinished(30000)) << "mirune did not end by itself";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
