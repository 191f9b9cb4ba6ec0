// The real mirune under openbox: the operation panel and the options dialog
// carry the hints window managers honour (both fixed in size, so neither can
// be maximised; the dialog a dialog of the panel), and a minimised options
// dialog comes back with its panel, so the board is never left disabled with
// nothing on the screen to bring it back. openbox offers every window it
// manages a minimise button whatever its hints say; that is the window
// manager's.
#include "mirune_run.h"
#include "panel_points.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

class WindowHints : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_THROW(run.start()); }

    QString property(const QString &window, const char *name)
    {
        return x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QLatin1String(name)});
    }
    bool shown(const QString &title) { return run.windowShown(title); }
    bool hidden(const QString &window)
    {
        return property(window, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
    }

    XSession x;
    MiruneRun run{x};
};

TEST_F(WindowHints, NeitherPanelNorDialogCanBeMaximisedAndAMinimisedDialogComesBack)
{
    const QString panel = run.panel();
    EXPECT_TRUE(property(panel, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY")));
    // openbox lists what it lets the user do with a window.
    ASSERT_TRUE(pollUntil([&] { return property(panel, "_NET_WM_ALLOWED_ACTIONS").contains(QStringLiteral("CLOSE")); },
                          10s));
    EXPECT_FALSE(property(panel, "_NET_WM_ALLOWED_ACTIONS").contains(QStringLiteral("MAXIMIZE")));

    run.clickIn(panel, panel::Settings);
    const QString dialog = x.waitForWindow(QStringLiteral("mirune"), 30s, QStringLiteral("オプション"));
    EXPECT_TRUE(property(dialog, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG")));
    const QString owner = property(dialog, "WM_TRANSIENT_FOR").section(u'#', 1).trimmed();
    EXPECT_EQ(owner.toULongLong(nullptr, 0), panel.toULongLong());
    ASSERT_TRUE(pollUntil([&] { return property(dialog, "_NET_WM_ALLOWED_ACTIONS").contains(QStringLiteral("CLOSE")); },
                          10s));
    EXPECT_FALSE(property(dialog, "_NET_WM_ALLOWED_ACTIONS").contains(QStringLiteral("MAXIMIZE")));

    // openbox minimises the dialog together with the panel it belongs to.
    x.run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), dialog});
    EXPECT_TRUE(pollUntil([&] { return shown(QStringLiteral("オプション")) && !hidden(dialog) && !hidden(panel); }, 10s))
        << "the dialog or the panel stayed minimised";
    run.saveScreen(QStringLiteral("window_hints_after_minimise.png"));
    EXPECT_EQ(run.program().state(), QProcess::Running);
}

} // namespace
