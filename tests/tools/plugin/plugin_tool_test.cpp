// mirune-plugin as an author runs it: check and render on the test plug-in
// and on broken files written by the test.

#include "device_node.h"
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

// The output is kept as raw UTF-8 bytes in std::string, the type HasSubstr compares with the
// literals of the tests.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class PluginTool : public testing::Test {
protected:
    // A program that does not end in 60 seconds is recorded as a failure of the calling test,
    // which still goes on with the result. A crash gives -1, distinct from the tool's own codes 0,
    // 1 and 2.
    ToolRun run(const QStringList &args)
    {
        QProcess process;
        process.start(qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/mirune-plugin"), args);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
    }

    QString path(const char *name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // Valid JSON that breaks three rules: there is no "info", the item has the type "script", and
    // "run" is a key of its own. CheckListsEveryBrokenRuleWithItsPlace counts on exactly three, so
    // a change here must be made there too. The file is closed on return, before the tool opens
    // it.
    QString brokenPlugin()
    {
        QFile file(path("broken.4SP"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ \"format\": \"mirune-ticket-plugin\", \"version\": 1, \"items\": [ { \"type\": \"script\" } ],\n"
                   "  \"run\": \"calc.exe\" }");
        return file.fileName();
    }

    const QString testPlugin = qEnvironmentVariable("MIRUNE_SOURCE_DIR") + QStringLiteral("/data/plugins/seiriken_test.4SP");
    // gtest builds a new fixture for each test, so the folder starts empty and a t.png of one test
    // cannot mislead another.
    QTemporaryDir dir_;
};

TEST_F(PluginTool, CheckPrintsThePlgInfoValues)
{
    const ToolRun result = run({QStringLiteral("check"), testPlugin});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The spaces are part of the check: names are padded to 18 characters, 9 + 9 for PrevWidth and
    // 12 + 6 for BarcodeCount.
    EXPECT_THAT(result.out, HasSubstr("PrevWidth         320\n"));
    EXPECT_THAT(result.out, HasSubstr("BarcodeCount      2\n"));
    EXPECT_THAT(result.out, HasSubstr("CorpSwitch        2\n"));
    EXPECT_THAT(result.out, HasSubstr("試験交通、試験観光"));
}

TEST_F(PluginTool, CheckListsEveryBrokenRuleWithItsPlace)
{
    const ToolRun result = run({QStringLiteral("check"), brokenPlugin()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("（3 件）"));
    // The leading line break shows that each finding starts a line of its own with the place it
    // concerns.
    EXPECT_THAT(result.err, HasSubstr("\ninfo: "));
    EXPECT_THAT(result.err, HasSubstr("\nitems[0].type: "));
    EXPECT_THAT(result.err, HasSubstr("\nrun: "));
    EXPECT_TRUE(result.out.empty());
}

// Exit code 2 is for a wrong command line; 1 is for a plug-in or an output file that is refused.
TEST_F(PluginTool, UsageErrorsExitWithTwo)
{
    EXPECT_EQ(run({}).exitCode, 2);
    EXPECT_EQ(run({QStringLiteral("check")}).exitCode, 2);
    EXPECT_EQ(run({QStringLiteral("render"), testPlugin}).exitCode, 2) << "no -o";
    const ToolRun bad = run({QStringLiteral("render"), testPlugin, QStringLiteral("-o"), path("t.png"),
                             QStringLiteral("--ticket"), QStringLiteral("40000")});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_THAT(bad.err, HasSubstr("mirune-plugin render: --ticket"));
    // The bad value is refused before anything is written.
    EXPECT_FALSE(QFile::exists(path("t.png")));
}

TEST_F(PluginTool, RenderDrawsTheTicketWithTheGivenFields)
{
    const ToolRun result = run({QStringLiteral("render"), testPlugin, QStringLiteral("-o"), path("t.png"),
                                QStringLiteral("--stop"), QStringLiteral("市役所前"), QStringLiteral("--route"),
                                QStringLiteral("12"), QStringLiteral("--scale"), QStringLiteral("2")});
    // Without a picture the checks below would have nothing to read, so the test stops here.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QImage image(path("t.png"));
    // The plug-in is 320 wide, so scale 2 gives 640 by 420. The size must hold before pixel() is
    // called, since coordinates outside the image are invalid.
    ASSERT_EQ(image.size(), QSize(640, 420));
    // At scale 1 these two points are (300, 18) and (289, 18): the left edge of the box lies
    // between them.
    EXPECT_EQ(image.pixel(600, 36), qRgb(255, 0, 0)) << "the red box, twice as large";
    EXPECT_EQ(image.pixel(578, 36), qRgb(255, 255, 255));
}

// The picture is replaced whole or not at all, and never a device or a
// read-only file put in its place.
TEST_F(PluginTool, RenderRefusesAnOutputItMayNotReplace)
{
    // The content is written and the file closed before the write permission is taken away; the
    // other way round it could not be opened for writing.
    QFile readOnly(path("kept.png"));
    ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly));
    readOnly.write("kept");
    readOnly.close();
    ASSERT_TRUE(QFile::setPermissions(path("kept.png"), QFileDevice::ReadOwner));
    const struct {
        QString out;
        const char *cause;
    } cases[] = {
        {testsupport::nullDeviceIn(dir_.path()), "デバイス"},
        {path("kept.png"), "読み取り専用"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.out.toStdString());
        const ToolRun result = run({QStringLiteral("render"), testPlugin, QStringLiteral("-o"), c.out});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.err, HasSubstr(c.cause));
    }
    // The exit code alone would not show that the file survived, so its content is read back.
    QFile kept(path("kept.png"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
}

// The broken file is the one check refuses; render must find the same fault and stop before it
// creates the picture.
TEST_F(PluginTool, RenderOfABrokenPluginWritesNothing)
{
    const ToolRun result = run({QStringLiteral("render"), brokenPlugin(), QStringLiteral("-o"), path("t.png")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("items[0].type"));
    EXPECT_FALSE(QFile::exists(path("t.png")));
}

} // namespace
