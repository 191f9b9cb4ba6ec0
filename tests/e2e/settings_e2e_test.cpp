// The real mirune keeps its settings across a quit: a copy of it started
// with no settings file beside it, the options, both scroll bars and the late-night switch
// changed and both windows moved, quit with yes, started again: the windows
// stand where they stood, the board and the panel's values look as they
// did, and a second quit writes the very same bytes.
#include "panel_points.h"
#include "x_session.h"

#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace e2e;
using namespace e2e::panel;

// The values shown above the bars, inside the scroll frame.
constexpr QRect SpeedValue(300, 56, 40, 14);
constexpr QRect WaitValue(300, 88, 40, 14);
// Options dialog pixels: the panel page button, the numbering list and OK.
constexpr QPoint PanelPage(45, 84);
constexpr QPoint Numbering(226, 221);
constexpr QPoint Ok(586, 323);
// Board pixels: the label over fare panel 1.
constexpr QRect Label1(25, 111, 52, 16);

class SettingsE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(workDir.isValid());
        ASSERT_TRUE(programDir.isValid());
        // A copy of the program in a folder of its own keeps its settings
        // file beside it, where no other run puts one.
        ASSERT_TRUE(QDir(programDir.path()).mkdir(QStringLiteral("bin")));
        exe = programDir.filePath(QStringLiteral("bin/mirune"));
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/mirune"), exe));
        settingsFile = programDir.filePath(QStringLiteral("bin/mirune.in4"));
    }

    void start()
    {
        program = &x.start(exe, {}, workDir.path());
        board = waitFor(QStringLiteral("ミルネ盤"), 30s);
        panel = waitFor(QStringLiteral("集中操作盤"), 30s);
        ASSERT_FALSE(board.isEmpty());
        ASSERT_FALSE(panel.isEmpty());
    }

    // The window of this caption; the screen goes to the e2e folder when it
    // never shows.
    QString waitFor(const QString &caption, std::chrono::milliseconds timeout)
    {
        try {
            return x.waitForWindow(QStringLiteral("mirune"), timeout, caption);
        } catch (...) {
            saveScreen(QStringLiteral("settings_no_window.png"));
            ADD_FAILURE() << "no window " << caption.toStdString();
            throw;
        }
    }

    void moveIn(const QString &window, QPoint at)
    {
        x.run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                          QString::number(at.x()), QString::number(at.y())});
    }
    void clickIn(const QString &window, QPoint at)
    {
        moveIn(window, at);
        x.mouseDown(1);
        x.mouseUp(1);
    }
    // A turn of the mouse wheel away from the user moves a bar by a few steps.
    void wheelIn(const QString &window, QPoint at)
    {
        moveIn(window, at);
        x.run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("3"),
                                          QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("4")});
    }
    void key(const QString &window, const QString &keys)
    {
        x.run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window,
                                          QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
    }
    void moveWindow(const QString &window, QPoint to)
    {
        x.run(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QStringLiteral("--sync"), window,
                                          QString::number(to.x()), QString::number(to.y())});
    }

    QImage shotOf(const QString &window) { return x.screenshot().copy(x.geometry(window)); }

    void quitWithYes()
    {
        key(panel, QStringLiteral("alt+F4"));
        const QString box = waitFor(QStringLiteral("ミルネの終了確認"), 10s);
        ASSERT_FALSE(box.isEmpty());
        key(box, QStringLiteral("alt+y"));
        ASSERT_TRUE(program->waitForFinished(15000)) << "still running after yes";
    }

    QByteArray fileBytes() const
    {
        QFile file(settingsFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void saveScreen(const QString &name)
    {
        const QString dir = qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/e2e");
        QDir().mkpath(dir);
        x.screenshot().save(dir + u'/' + name);
    }

    XSession x;
    QTemporaryDir workDir;
    QTemporaryDir programDir;
    QString exe;
    QString settingsFile;
    QProcess *program = nullptr;
    QString board, panel;
};

TEST_F(SettingsE2E, EverySettingAndBothWindowsComeBackAfterAQuit)
{
    start();
    ASSERT_FALSE(QFile::exists(settingsFile));

    // The numbering of the labels, in the dialog.
    clickIn(panel, Settings);
    const QString dialog = waitFor(QStringLiteral("オプション"), 30s);
    ASSERT_FALSE(dialog.isEmpty());
    const QImage labelBefore = shotOf(board).copy(Label1);
    // The dialog takes clicks once its page button shows it the page: the
    // numbering list is then under the pointer.
    ASSERT_TRUE(pollUntil([&] {
        clickIn(dialog, PanelPage);
        return x.run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed() == dialog
               || QString::number(x.run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed().toULongLong()) == dialog;
    }, 20s)) << "the dialog never took the focus";
    saveScreen(QStringLiteral("settings_dialog.png"));
    clickIn(dialog, Numbering);
    x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Down")});
    x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    clickIn(dialog, Ok);
    ASSERT_TRUE(pollUntil([&] { return shotOf(board).copy(Label1) != labelBefore; }, 10s))
        << "the numbering never changed", saveScreen(QStringLiteral("settings_no_numbering.png"));

    // Both scroll bars moved, late-night fares on, both windows moved.
    const QImage speedBefore = shotOf(panel).copy(SpeedValue);
    wheelIn(panel, SpeedTrough);
    wheelIn(panel, WaitTrough);
    clickIn(panel, LateNight);
    ASSERT_TRUE(pollUntil([&] { return shotOf(panel).copy(SpeedValue) != speedBefore; }, 10s))
        << "the speed never changed", saveScreen(QStringLiteral("settings_no_speed.png"));
    moveWindow(board, {100, 40});
    moveWindow(panel, {420, 520});
    QRect boardAt, panelAt;
    ASSERT_TRUE(pollUntil([&] {
        boardAt = x.geometry(board);
        panelAt = x.geometry(panel);
        return boardAt.topLeft() != QPoint(0, 0) && panelAt.top() < 560;
    }, 10s)) << "the windows did not move";
    const QImage boardBefore = shotOf(board);
    const QImage panelBefore = shotOf(panel);
    saveScreen(QStringLiteral("settings_before_quit.png"));
    quitWithYes();

    const QByteArray saved = fileBytes();
    QFile::copy(settingsFile, qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/e2e/settings_saved.in4"));
    const std::optional<settings::Settings> s = settings::decodeSettingsFile(saved, nullptr);
    ASSERT_TRUE(s) << "no settings file after yes";
    EXPECT_EQ(s->panelInfo.SeiriNumStyle, 1);
    EXPECT_GT(s->ctrlDataInfo.ScrollSpeed, 1);
    EXPECT_GT(s->ctrlDataInfo.ScrollWait, 0);
    EXPECT_EQ(s->ctrlDataInfo.LateNightFare, settings::CheckOn);
    EXPECT_EQ(s->formInfo.BoardLeft, boardAt.x() * 15);
    EXPECT_EQ(s->formInfo.BoardTop, boardAt.y() * 15);

    start();
    ASSERT_TRUE(pollUntil([&] { return x.geometry(board) == boardAt && x.geometry(panel) == panelAt; }, 20s))
        << "windows at " << x.geometry(board).x() << "," << x.geometry(board).y() << " and "
        << x.geometry(panel).x() << "," << x.geometry(panel).y() << ", before the quit at " << boardAt.x() << ","
        << boardAt.y() << " and " << panelAt.x() << "," << panelAt.y();
    ASSERT_TRUE(pollUntil([&] { return shotOf(board) == boardBefore; }, 20s))
        << "the board looks otherwise", saveScreen(QStringLiteral("settings_board_after.png"));
    const QImage panelAfter = shotOf(panel);
    EXPECT_EQ(panelAfter.copy(SpeedValue), panelBefore.copy(SpeedValue));
    EXPECT_EQ(panelAfter.copy(WaitValue), panelBefore.copy(WaitValue));
    saveScreen(QStringLiteral("settings_after_start.png"));
    quitWithYes();
    EXPECT_EQ(fileBytes().toHex(), saved.toHex());
}

} // namespace
