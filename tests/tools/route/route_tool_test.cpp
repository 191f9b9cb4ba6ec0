// mirune-route as a user runs it: the built executable on files in a
// temporary folder.

#include "route_bytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using fare::FareRow;
using fare::testing::routeBytes;
using fare::testing::sampleRecords;

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class RouteTool : public ::testing::Test {
protected:
    ToolRun run(const QStringList &args)
    {
        QProcess process;
        process.start(qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/mirune-route"), args);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

// A route file not written by the tool: names that need quoting, an empty
// name, extreme values.
QByteArray foreignRoute()
{
    std::vector<FareRow> records = sampleRecords(12);
    records[0].Chimei = QStringLiteral("\"港\",南口");
    records[1].Chimei.clear();
    records[2].Chimei = QStringLiteral(" 二行\r\n目 ");
    records[3].Columns.fill(-32768);
    records[4].Columns.fill(32767);
    return routeBytes(records);
}

TEST_F(RouteTool, ToCsvThenFromCsvGivesBackTheSameBytes)
{
    write("5.hy3", foreignRoute());
    ASSERT_EQ(run({"to-csv", path("5.hy3"), "-o", path("5.csv")}).exitCode, 0);
    const ToolRun back = run({"from-csv", path("5.csv"), "-o", path("back.hy3")});
    ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
    EXPECT_EQ(read("back.hy3"), foreignRoute());
}

TEST_F(RouteTool, DemoRouteRoundTrips)
{
    const QString demo = qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/demo/1.hy3");
    const ToolRun check = run({"check", demo});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_TRUE(check.out.contains(QStringLiteral("レコード 30 件"))) << check.out.toStdString();
    ASSERT_EQ(run({"to-csv", demo, "-o", path("1.csv")}).exitCode, 0);
    ASSERT_EQ(run({"from-csv", path("1.csv"), "-o", path("1.hy3")}).exitCode, 0);
    QFile original(demo);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(read("1.hy3"), original.readAll());
}

TEST_F(RouteTool, ToCsvWritesStandardOutputWithoutOutputFile)
{
    write("5.hy3", routeBytes(sampleRecords(2)));
    const ToolRun result = run({"to-csv", path("5.hy3")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.startsWith(QStringLiteral("row,name,seiri_no,c1,")));
    EXPECT_TRUE(result.out.contains(QStringLiteral("\r\n2,停留所2,2,")));
}

TEST_F(RouteTool, FromCsvReadsCp932WhenTold)
{
    write("5.hy3", routeBytes(sampleRecords(3)));
    ASSERT_EQ(run({"to-csv", path("5.hy3"), "-o", path("5.csv")}).exitCode, 0);
    write("sjis.csv", helperlib::toCp932(QString::fromUtf8(read("5.csv"))));
    EXPECT_EQ(run({"from-csv", path("sjis.csv"), "-o", path("a.hy3")}).exitCode, 1);
    EXPECT_EQ(run({"from-csv", path("sjis.csv"), "--encoding", "cp932", "-o", path("a.hy3")}).exitCode, 0);
    EXPECT_EQ(read("a.hy3"), routeBytes(sampleRecords(3)));
}

TEST_F(RouteTool, FromCsvErrorWritesNothingAndKeepsTheOldFile)
{
    write("5.hy3", routeBytes(sampleRecords(3)));
    ASSERT_EQ(run({"to-csv", path("5.hy3"), "-o", path("5.csv")}).exitCode, 0);
    QByteArray csv = read("5.csv");
    csv.replace(QStringLiteral("\r\n3,停留所3,3,").toUtf8(), QStringLiteral("\r\n3,停留所3,3.5,").toUtf8());
    write("bad.csv", csv);

    const ToolRun result = run({"from-csv", path("bad.csv"), "-o", path("5.hy3")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.contains(QStringLiteral("4 行目 3 列目（seiri_no）"))) << result.err.toStdString();
    EXPECT_EQ(read("5.hy3"), routeBytes(sampleRecords(3)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);  // no temporary left behind
}

struct CheckCase {
    const char *label;
    QByteArray bytes;
    int exitCode;
    QString mentions;  // in standard output on success, standard error otherwise
};

void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.label; }

class RouteToolCheck : public RouteTool, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(RouteToolCheck, ReportsCountOrWhatIsWrong)
{
    const CheckCase &c = GetParam();
    write("r.hy3", c.bytes);
    const ToolRun result = run({"check", path("r.hy3")});
    EXPECT_EQ(result.exitCode, c.exitCode);
    const QString &text = c.exitCode == 0 ? result.out : result.err;
    EXPECT_TRUE(text.contains(c.mentions)) << text.toStdString();
    if (c.exitCode != 0) {
        EXPECT_TRUE(result.out.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RouteToolCheck,
    ::testing::Values(CheckCase{"good", routeBytes(sampleRecords(25)), 0, QStringLiteral("レコード 25 件")},
                      CheckCase{"trailing_bytes", routeBytes(sampleRecords(2)) + "xyz", 0, QStringLiteral("3 バイト")},
                      CheckCase{"short", routeBytes(sampleRecords(3)).left(500), 1, QStringLiteral("バイト位置 500")},
                      CheckCase{"too_many", routeBytes(sampleRecords(302)), 1, QStringLiteral("301")},
                      CheckCase{"negative", routeBytes(-1, {}), 1, QStringLiteral("-1")},
                      CheckCase{"empty_route", routeBytes({}), 1, QStringLiteral("データの数が 0")},
                      CheckCase{"one_record", routeBytes(sampleRecords(1)), 1, QStringLiteral("1 件")},
                      CheckCase{"no_count", QByteArray(), 1, QStringLiteral("2 バイト")}),
    [](const ::testing::TestParamInfo<CheckCase> &param) { return std::string(param.param.label); });

TEST_F(RouteTool, ToCsvRefusesWhatTheBoardRefuses)
{
    write("r.hy3", routeBytes(sampleRecords(3)).left(700));
    const ToolRun result = run({"to-csv", path("r.hy3"), "-o", path("r.csv")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("レコード 3")));
    EXPECT_FALSE(QFile::exists(path("r.csv")));
}

TEST_F(RouteTool, ToCsvWarnsAboutNamesThatCannotComeBack)
{
    FareRow row = sampleRecords(1).front();
    QByteArray bytes;
    fare::testing::putInt16(bytes, 2);
    fare::testing::putRecord(bytes, QByteArray("\x81", 1), row);  // a lone lead byte
    fare::testing::putRecord(bytes, QByteArray("ok"), row);
    write("r.hy3", bytes);
    const ToolRun result = run({"to-csv", path("r.hy3"), "-o", path("r.csv")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.err.contains(QStringLiteral("レコード 1 の"))) << result.err.toStdString();
}

TEST_F(RouteTool, HelpForEverySubcommandListsTheExitCodes)
{
    for (const char *command : {"to-csv", "from-csv", "check"}) {
        const ToolRun result = run({command, "--help"});
        EXPECT_EQ(result.exitCode, 0) << command;
        EXPECT_TRUE(result.out.contains(QStringLiteral("mirune-route ") + command)) << command;
        EXPECT_TRUE(result.out.contains(QStringLiteral("終了コード"))) << command;
    }
    const ToolRun overview = run({"--help"});
    EXPECT_EQ(overview.exitCode, 0);
    for (const char *command : {"to-csv", "from-csv", "check"})
        EXPECT_TRUE(overview.out.contains(command));
}


TEST_F(RouteTool, CommandLineMistakesExitWithTwo)
{
    const QStringList cases[] = {
        {},
        {"frobnicate"},
        {"check"},
        {"check", "a.hy3", "b.hy3"},
        {"to-csv", "a.hy3", "--colour"},
        {"to-csv", "a.hy3", "-o"},
        {"from-csv", "a.csv"},
        {"from-csv", "a.csv", "-o", "b.hy3", "--encoding", "latin1"},
    };
    for (const QStringList &args : cases) {
        const ToolRun result = run(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty());
        EXPECT_TRUE(result.out.isEmpty());
    }
}

TEST_F(RouteTool, MissingInputIsAFailure)
{
    for (const char *command : {"check", "to-csv"}) {
        const ToolRun result = run({command, path("none.hy3")});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains("none.hy3"));
        EXPECT_FALSE(QFile::exists(path("none.hy3")));
    }
}

} // namespace
