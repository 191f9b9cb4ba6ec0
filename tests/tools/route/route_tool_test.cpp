// mirune-route as a user runs it: the built executable on files in a
// temporary folder.

#include "device_node.h"
#include "route_bytes.h"
#include "temp_files.h"
#include "full_disk.h"

#include "feed_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/full_disk.h"

#include <algorithm>
#include <cstring>

namespace {

using fare::FareRow;
using fare::testing::routeBytes;
using fare::testing::sampleRecords;

// out and err are decoded for searching. outBytes keeps standard output untouched, because
// decoding would change the bytes of a route file written there.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray outBytes;
};

class RouteTool : public ::testing::Test {
protected:
    // Standard input is either the given bytes or, when inputFile is set, that file itself, which
    // is how a device without end is passed in. A timeout is recorded as a failure of the calling
    // test.
    ToolRun run(const QStringList &args, const QByteArray &input = {}, const QString &inputFile = {})
    {
        QProcess process;
        // QProcess takes the redirection into account only if it is set before start().
        if (!inputFile.isEmpty())
            process.setStandardInputFile(inputFile);
        process.start(qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/mirune-route"), args);
        if (inputFile.isEmpty()) {
            process.write(input);
            // Closing the channel gives the program its end of input; without it a command reading
            // "-" would wait for more until the timeout.
            process.closeWriteChannel();
        }
        EXPECT_TRUE(process.waitForFinished(60000));
        const QByteArray out = process.readAllStandardOutput();
        // A crash becomes -1, so it cannot pass for one of the tool's exit codes.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(out),
                QString::fromUtf8(process.readAllStandardError()), out};
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    void write(const QString &name, const QByteArray &bytes) { test_files::writeBytes(path(name), bytes); }
    QByteArray read(const QString &name) const { return test_files::readBytes(path(name)); }

    // Each test gets an empty folder of its own, removed with its files at the end of the test.
    QTemporaryDir dir;
};

// A route file not written by the tool: names that need quoting, an empty
// name, extreme values.
QByteArray foreignRoute()
{
    // Built anew at each call: the round trip compares a second call with the file made by the
    // first, so the content must not vary.
    std::vector<FareRow> records = sampleRecords(12);
    records[0].Chimei = QStringLiteral("\"港\",南口");
    records[1].Chimei.clear();
    records[2].Chimei = QStringLiteral(" 二行\r\n目 ");
    // The smallest and, in the next record, the largest 16-bit value in all 150 columns.
    records[3].Columns.fill(-32768);
    records[4].Columns.fill(32767);
    return routeBytes(records);
}

// Compares bytes rather than records, so a change in how names or numbers are stored shows up too.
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
    // The demo route lies beside the built programs. It is only read; the results go to the
    // temporary folder.
    const QString demo = qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/demo/1.hy3");
    const ToolRun check = run({"check", demo});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_TRUE(check.out.contains(QStringLiteral("レコード 30 件"))) << check.out.toStdString();
    ASSERT_EQ(run({"to-csv", demo, "-o", path("1.csv")}).exitCode, 0);
    ASSERT_EQ(run({"from-csv", path("1.csv"), "-o", path("1.hy3")}).exitCode, 0);
    QFile original(demo);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The file made from the CSV must equal the demo route byte for byte.
    EXPECT_EQ(read("1.hy3"), original.readAll());
}

TEST_F(RouteTool, ToCsvWritesStandardOutputWithoutOutputFile)
{
    write("5.hy3", routeBytes(sampleRecords(2)));
    const ToolRun result = run({"to-csv", path("5.hy3")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out.startsWith(QStringLiteral("row,name,seiri_no,c1,")));
    // The line break before the 2 ties the match to the start of the second record's line.
    EXPECT_TRUE(result.out.contains(QStringLiteral("\r\n2,停留所2,2,")));
}

// Without --encoding the bytes decide: a byte-order mark or valid UTF-8 is
// UTF-8, anything else CP932. --encoding forces either.
TEST_F(RouteTool, FromCsvDetectsTheEncodingUnlessTold)
{
    write("5.hy3", routeBytes(sampleRecords(3)));
    ASSERT_EQ(run({"to-csv", path("5.hy3"), "-o", path("5.csv")}).exitCode, 0);
    const QByteArray utf8 = read("5.csv");
    // The three inputs hold the same records: plain UTF-8, CP932, and UTF-8 behind a byte-order
    // mark. Accepted ones must therefore give the same route file.
    write("sjis.csv", helperlib::toCp932(QString::fromUtf8(utf8)));
    write("bom.csv", "\xEF\xBB\xBF" + utf8);
    const struct {
        const char *file;
        QStringList options;
        int exitCode;
        const char *err;  // part of standard error, or "" for none
    } cases[] = {
        {"5.csv", {}, 0, ""},
        {"bom.csv", {}, 0, ""},
        {"sjis.csv", {}, 0, ""},
        {"sjis.csv", {"--encoding", "cp932"}, 0, ""},
        {"5.csv", {"--encoding", "utf-8"}, 0, ""},
        {"sjis.csv", {"--encoding", "utf-8"}, 1, "CP932 の CSV には --encoding cp932 を付けてください"},
        // The names become other characters, some of them not text at all.
        {"5.csv", {"--encoding", "cp932"}, 1, "UTF-8 としても正しく"},
    };
    for (const auto &c : cases) {
        // Removes the result of the case before, which would otherwise satisfy the comparison
        // below even if this run wrote nothing.
        QFile::remove(path("a.hy3"));
        const ToolRun result = run(QStringList{"from-csv", path(c.file), "-o", path("a.hy3")} + c.options);
        const std::string label = std::string(c.file) + " " + c.options.join(' ').toStdString();
        EXPECT_EQ(result.exitCode, c.exitCode) << label << result.err.toStdString();
        // An empty expectation means that standard error must be empty, not that its content does
        // not matter.
        if (*c.err) {
            EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.err))) << label << result.err.toStdString();
        } else {
            EXPECT_TRUE(result.err.isEmpty()) << label << result.err.toStdString();
            if (c.exitCode == 0) {
                EXPECT_EQ(read("a.hy3"), routeBytes(sampleRecords(3))) << label;
            }
        }
    }
}

// What a spreadsheet saves: columns without a name after the last one, and
// number cells left empty.
TEST_F(RouteTool, FromCsvAcceptsWhatSpreadsheetsLeaveBehind)
{
    std::vector<FareRow> records = sampleRecords(3);
    write("5.hy3", routeBytes(records));
    ASSERT_EQ(run({"to-csv", path("5.hy3"), "-o", path("5.csv")}).exitCode, 0);
    // Dropping empty parts removes the piece after the last CR LF, which leaves the header and
    // three records.
    QStringList lines = QString::fromUtf8(read("5.csv")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    // Adds fields 154 to 156 to the header and to each record: empty, a space, empty. A cell with
    // only a space counts as empty.
    for (QString &line : lines)
        line += QStringLiteral(",, ,");
    // Record 2: seiri_no and c150 left empty.
    QStringList cells = lines[2].split(u',');
    // Cell 2 is seiri_no and cell 152 is c150, the last of 153. Splitting at commas works because
    // the sample names contain none.
    cells[2].clear();
    cells[152] = QStringLiteral(" ");
    lines[2] = cells.join(u',');
    // The expected records get 0 where the cells were emptied, since that is how an empty number
    // cell is read.
    records[1].SeiriNo = 0;
    records[1].Columns[149] = 0;
    // The closing line of commas is what an unused spreadsheet row leaves, and it must not become
    // a fourth record.
    write("sheet.csv", (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n,,,\r\n")).toUtf8());
    const ToolRun result = run({"from-csv", path("sheet.csv"), "-o", path("a.hy3")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(read("a.hy3"), routeBytes(records));

    // Text in a column without a name is still refused, where it is.
    lines[3] += QStringLiteral("x");
    write("shifted.csv", lines.join(QStringLiteral("\r\n")).toUtf8());
    const ToolRun shifted = run({"from-csv", path("shifted.csv"), "-o", path("b.hy3")});
    EXPECT_EQ(shifted.exitCode, 1);
    EXPECT_TRUE(shifted.err.contains(QStringLiteral("4 行目 156 列目"))) << shifted.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("b.hy3")));

    const ToolRun help = run({"from-csv", "--help"});
    EXPECT_TRUE(help.out.contains(QStringLiteral("空のセルは 0"))) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("見出しもセルも空の"))) << help.out.toStdString();
}

// The board refuses routes of 0 or 1 records; from-csv writes them but says so.
TEST_F(RouteTool, FromCsvWarnsAboutRoutesTheBoardRefuses)
{
    // 0 and 1 are the counts the board refuses; 2 is the smallest it takes.
    for (int count : {0, 1, 2}) {
        write("r.hy3", routeBytes(sampleRecords(count)));
        ASSERT_EQ(run({"to-csv", path("r.hy3"), "-o", path("r.csv")}).exitCode, 0);
        const ToolRun result = run({"from-csv", path("r.csv"), "-o", path("back.hy3")});
        EXPECT_EQ(result.exitCode, 0) << count;
        // The warning does not stop the write: the route file is complete for each count.
        EXPECT_EQ(read("back.hy3"), routeBytes(sampleRecords(count))) << count;
        const ToolRun check = run({"check", path("back.hy3")});
        if (count < 2) {
            EXPECT_TRUE(result.err.contains(QStringLiteral("ボードはこの系統を読み込みません"))) << result.err.toStdString();
            // The same reason check gives.
            EXPECT_EQ(check.exitCode, 1);
            // The message of check ends in a colon, a space and the reason, so the text from two
            // characters after the last colon is the reason. This holds as long as the reason has
            // no ASCII colon itself.
            const QString reason = check.err.mid(check.err.lastIndexOf(u':') + 2).trimmed();
            EXPECT_TRUE(result.err.contains(reason)) << result.err.toStdString() << " / " << reason.toStdString();
        } else {
            // From two records on there must be no warning at all.
            EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
            EXPECT_EQ(check.exitCode, 0);
        }
    }
}

// "-" is standard input or output wherever a file is expected.
TEST_F(RouteTool, DashReadsStandardInputAndWritesStandardOutput)
{
    const QByteArray route = routeBytes(sampleRecords(4));
    const ToolRun csv = run({"to-csv", "-", "-o", "-"}, route);
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    EXPECT_TRUE(csv.out.startsWith(QStringLiteral("row,name,seiri_no,")));
    // The raw bytes are passed on, as a pipe between the two commands would do.
    const ToolRun back = run({"from-csv", "-", "-o", "-"}, csv.outBytes);
    ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
    // The route file on standard output must not be mixed with any message, or the bytes would
    // differ.
    EXPECT_EQ(back.outBytes, route);
    const ToolRun check = run({"check", "-"}, route);
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_TRUE(check.out.contains(QStringLiteral("標準入力: レコード 4 件"))) << check.out.toStdString();
    // The count still promises 4 records, but the data ends after 100 bytes.
    const ToolRun broken = run({"check", "-"}, route.left(100));
    EXPECT_EQ(broken.exitCode, 1);
    // The message names standard input where a file's path would stand.
    EXPECT_TRUE(broken.err.contains(QStringLiteral("mirune-route check: 標準入力: "))) << broken.err.toStdString();
}

TEST_F(RouteTool, FromCsvErrorWritesNothingAndKeepsTheOldFile)
{
    write("5.hy3", routeBytes(sampleRecords(3)));
    ASSERT_EQ(run({"to-csv", path("5.hy3"), "-o", path("5.csv")}).exitCode, 0);
    QByteArray csv = read("5.csv");
    // Turns the seiri_no of the third record from 3 into 3.5. The search includes the line break
    // and the name, so nothing else is touched.
    csv.replace(QStringLiteral("\r\n3,停留所3,3,").toUtf8(), QStringLiteral("\r\n3,停留所3,3.5,").toUtf8());
    write("bad.csv", csv);

    // The output is the existing route file, which must come through the failure unchanged.
    const ToolRun result = run({"from-csv", path("bad.csv"), "-o", path("5.hy3")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.contains(QStringLiteral("4 行目 3 列目（seiri_no）"))) << result.err.toStdString();
    EXPECT_EQ(read("5.hy3"), routeBytes(sampleRecords(3)));
    // The three are 5.hy3, 5.csv and bad.csv.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);  // no temporary left behind
}

struct CheckCase {
    const char *label;
    QByteArray bytes;
    int exitCode;
    QString mentions;  // in standard output on success, standard error otherwise
};

// Lets gtest show the label of a failing case instead of the bytes of its file.
void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.label; }

// Joins the helpers of RouteTool with a parameter, so the cases run the built program as the plain
// tests do.
class RouteToolCheck : public RouteTool, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(RouteToolCheck, ReportsCountOrWhatIsWrong)
{
    const CheckCase &c = GetParam();
    write("r.hy3", c.bytes);
    const ToolRun result = run({"check", path("r.hy3")});
    EXPECT_EQ(result.exitCode, c.exitCode);
    // The result goes to standard output on success and to standard error otherwise, so the
    // expected text is looked for in only one of them.
    const QString &text = c.exitCode == 0 ? result.out : result.err;
    EXPECT_TRUE(text.contains(c.mentions)) << text.toStdString();
    if (c.exitCode != 0) {
        EXPECT_TRUE(result.out.isEmpty());
    }
}

// A route file starts with a two-byte count, so an empty file is reported as lacking 2 bytes.
// Bytes after the last record are accepted and counted, here 3. A file cut at 500 bytes is
// reported at that position. Counts of -1, 0, 1 and 302 are refused, while 25 records pass.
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

// The cut at 700 bytes falls in the third record, which the message names. No partial CSV may be
// left behind.
TEST_F(RouteTool, ToCsvRefusesWhatTheBoardRefuses)
{
    write("r.hy3", routeBytes(sampleRecords(3)).left(700));
    const ToolRun result = run({"to-csv", path("r.hy3"), "-o", path("r.csv")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("レコード 3")));
    EXPECT_FALSE(QFile::exists(path("r.csv")));
}

// A name whose bytes are not Shift_JIS: to-csv says from-csv will refuse
// it, and from-csv does, with advice that fits (the CSV is fine UTF-8).
TEST_F(RouteTool, ToCsvAndFromCsvAgreeAboutNamesThatAreNotShiftJis)
{
    FareRow row = sampleRecords(1).front();
    // Put together by hand because the name is given as bytes, not as text.
    QByteArray bytes;
    // Two records, so that the board's minimum is met and only the name is at fault.
    fare::testing::putInt16(bytes, 2);
    fare::testing::putRecord(bytes, QByteArray("\x81", 1), row);  // a lone lead byte
    fare::testing::putRecord(bytes, QByteArray("ok"), row);
    write("r.hy3", bytes);
    const ToolRun result = run({"to-csv", path("r.hy3"), "-o", path("r.csv")});
    // to-csv succeeds and writes the CSV; the broken name is only a warning at this point.
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.err.contains(QStringLiteral("レコード 1 の地名のバイトは Shift_JIS（CP932）として正しくない")))
        << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("from-csv はこの地名を書き直すまでこの CSV を受け付けません")));

    const ToolRun back = run({"from-csv", path("r.csv"), "-o", path("back.hy3")});
    EXPECT_EQ(back.exitCode, 1);
    EXPECT_TRUE(back.err.contains(QStringLiteral("2 行目 2 列目（name）"))) << back.err.toStdString();
    EXPECT_TRUE(back.err.contains(QStringLiteral("to-csv が元の運賃データファイルで Shift_JIS として正しくなかった")))
        << back.err.toStdString();
    // The CSV is valid UTF-8, so advice to choose another encoding would mislead.
    EXPECT_FALSE(back.err.contains(QStringLiteral("--encoding"))) << back.err.toStdString();

    // Once the name is mended the CSV goes back.
    write("fixed.csv", QString::fromUtf8(read("r.csv")).replace(QChar(QChar::ReplacementCharacter), QStringLiteral("駅")).toUtf8());
    // Replacing the replacement character with one that CP932 has is enough for from-csv to take
    // the file.
    EXPECT_EQ(run({"from-csv", path("fixed.csv"), "-o", path("back.hy3")}).exitCode, 0);

    const ToolRun help = run({"to-csv", "--help"});
    EXPECT_TRUE(help.out.contains(QStringLiteral("ただし次の場合は戻らず"))) << help.out.toStdString();
}

TEST_F(RouteTool, HelpForEverySubcommandListsTheExitCodes)
{
    const ToolRun overview = run({"--help"});
    EXPECT_EQ(overview.exitCode, 0);
    // The section is taken from its heading to the end of the overview, so it must stay the last
    // one there. Each subcommand's help has to contain the same text.
    const qsizetype codes = overview.out.indexOf(QStringLiteral("終了コード:"));
    // With the heading missing, everything after this would compare the wrong text, so the test
    // stops.
    ASSERT_GE(codes, 0);
    const QString exitCodes = overview.out.mid(codes).trimmed();
    for (const char *command : {"to-csv", "from-csv", "check", "import-gtfs"}) {
        const ToolRun result = run({command, "--help"});
        EXPECT_EQ(result.exitCode, 0) << command;
        EXPECT_TRUE(result.out.contains(QStringLiteral("mirune-route ") + command)) << command;
        EXPECT_TRUE(result.out.contains(exitCodes)) << command << result.out.toStdString();
        EXPECT_TRUE(overview.out.contains(command));
    }
}

// The summaries of the overview start in one column, whatever the names' lengths.
TEST_F(RouteTool, OverviewTableIsAligned)
{
    const QStringList lines = run({"--help"}).out.split(u'\n');
    QList<qsizetype> starts;
    for (const char *command : {"to-csv", "from-csv", "check", "import-gtfs"}) {
        // The space after the name keeps a command from matching a longer one that starts alike.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString &l) {
            return l.startsWith(QStringLiteral("  ") + command + u' ');
        });
        ASSERT_NE(line, lines.end()) << command;
        // The two spaces of indent plus the name: 8 for to-csv, 13 for import-gtfs.
        const qsizetype nameEnd = 2 + qsizetype(std::strlen(command));
        qsizetype start = nameEnd;
        // Skips the padding; start ends on the first character of the summary.
        while (start < line->size() && line->at(start) == u' ')
            ++start;
        // The longest name sets the column and still needs two spaces after it. The help text test
        // also relies on that gap to recognise subcommands.
        EXPECT_GE(start - nameEnd, 2) << command;
        starts << start;
    }
    // All the starts are equal when the first one occurs as often as the list is long.
    EXPECT_EQ(starts.count(starts.front()), starts.size()) << lines.join(u'\n').toStdString();
}

// import-gtfs speaks as the other subcommands do, and reads a .zip from "-".
TEST_F(RouteTool, ImportGtfsSpeaksLikeTheOtherSubcommands)
{
    // No feed of that name is prepared: the unknown option has to be reported, as a usage error,
    // before the feed matters.
    const ToolRun usage = run({"import-gtfs", "feed", "--colour"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.startsWith(QStringLiteral("mirune-route import-gtfs: 知らないオプション --colour です。")))
        << usage.err.toStdString();
    EXPECT_TRUE(usage.err.contains(QStringLiteral("使い方は mirune-route import-gtfs --help で表示します。")));

    const ToolRun missing = run({"import-gtfs", path("none"), "--list"});
    // The options are right and only the feed is missing, so this is a failure with code 1, not a
    // usage error.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith(QStringLiteral("mirune-route import-gtfs: "))) << missing.err.toStdString();
    EXPECT_TRUE(missing.err.contains(QStringLiteral("フィードのフォルダーも .zip ファイルもありません"))) << missing.err.toStdString();

    QTemporaryDir feedDir;
    // The archive is made from the small feed of the fixture and passed as bytes, so the tool has
    // no file name to go by.
    gtfs_test::makeZip(gtfs_test::smallFeedDir(), feedDir.filePath(QStringLiteral("feed.zip")));
    QFile zip(feedDir.filePath(QStringLiteral("feed.zip")));
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    const ToolRun list = run({"import-gtfs", "-", "--list"}, zip.readAll());
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains(QStringLiteral("系統 Z1  中01"))) << list.out.toStdString();

    const ToolRun notZip = run({"import-gtfs", "-", "--list"}, "not an archive");
    EXPECT_EQ(notZip.exitCode, 1);
    // The message says both where the data came from and that it is no .zip.
    EXPECT_TRUE(notZip.err.contains(QStringLiteral("標準入力：読める .zip のフィードではありません（.zip の形式ではありません）")))
        << notZip.err.toStdString();
}


TEST_F(RouteTool, CommandLineMistakesExitWithTwo)
{
    // Among them are no command, an unknown one, a missing and a surplus file, an option without
    // its value and an unknown encoding. from-csv needs -o, whereas to-csv without it writes to
    // standard output. None of the files exists, so the mistake must be found before any is
    // opened.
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
        // Usage errors go to standard error alone, so a pipe or a redirected file receives
        // nothing.
        EXPECT_TRUE(result.out.isEmpty());
    }
}

TEST_F(RouteTool, MissingInputIsAFailure)
{
    for (const char *command : {"check", "to-csv"}) {
        const ToolRun result = run({command, path("none.hy3")});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains("none.hy3"));
        // Opening the input must not create it.
        EXPECT_FALSE(QFile::exists(path("none.hy3")));
    }
}

// A FIFO or a device named as the input would wait for ever once opened;
// it is refused with its cause ("-" reads a stream).
TEST_F(RouteTool, InputThatIsNoFileIsRefusedBeforeOpening)
{
    // Nothing ever writes to this FIFO, so a program that opened it to read would hang until the
    // timeout in run().
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.hy3")).constData(), 0600), 0);
    const struct {
        QStringList args;
        const char *reason;
    } cases[] = {
        {{"check", path("fifo.hy3")}, "FIFO"},
        {{"to-csv", path("fifo.hy3")}, "FIFO"},
        {{"from-csv", path("fifo.hy3"), "-o", path("x.hy3")}, "FIFO"},
        {{"check", QStringLiteral("/dev/zero")}, "デバイス"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun result = run(c.args);
        EXPECT_EQ(result.exitCode, 1);
        // The reason names what the path is, FIFO or device, so that the user sees why it is
        // refused.
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.reason))) << result.err.toStdString();
    }
}

// from-csv on a full disk fails with the reason and leaves the old route
// file whole; -o naming a device is refused instead of replacing it.
TEST_F(RouteTool, FromCsvNeverReportsAWriteThatFailed)
{
    write("5.hy3", routeBytes(sampleRecords(300)));
    ASSERT_EQ(run({"to-csv", path("5.hy3"), "-o", path("5.csv")}).exitCode, 0);
    const QString device = testsupport::nullDeviceIn(dir.path());
    ASSERT_FALSE(device.isEmpty());
    const ToolRun toNull = run({"from-csv", path("5.csv"), "-o", device});
    EXPECT_EQ(toNull.exitCode, 1);
    EXPECT_TRUE(toNull.err.contains(QStringLiteral("デバイス"))) << toNull.err.toStdString();
    // The node must still be there and still be no regular file; replacing it by a rename would
    // have made it one.
    EXPECT_TRUE(QFileInfo(device).exists() && !QFileInfo(device).isFile());

    // The disk is set up only after the device check, so that part runs even where no such disk
    // can be made and the rest is skipped.
    FullDisk disk;
    if (!disk.available())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString target = disk.filePath(QStringLiteral("7.hy3"));
    // Part of the real route file is enough: it only has to be recognised again afterwards.
    const QByteArray old = read("5.hy3").left(40000);
    {
        // The inner block closes the file, which flushes the old content to the disk before it is
        // filled.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // The order matters: the old file must be in place first, as nothing more can be written
    // afterwards.
    disk.fill();
    const ToolRun full = run({"from-csv", path("5.csv"), "-o", target});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(full.err.contains(QStringLiteral("ディスクに空きがありません"))) << full.err.toStdString();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    // The old route file is the only entry, so the failed write left no temporary file on the
    // disk.
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("7.hy3")});
}

// What the operating system reports reads in Japanese like the rest.
TEST_F(RouteTool, OperatingSystemErrorsAreSaidInJapanese)
{
    write("5.hy3", routeBytes(sampleRecords(2)));
    ASSERT_EQ(run({"to-csv", path("5.hy3"), "-o", path("5.csv")}).exitCode, 0);
    // A folder with the name of a route file, to show that the ending does not decide.
    QDir(dir.path()).mkdir(QStringLiteral("folder.hy3"));
    // A missing input, a folder as input, an output in a folder that does not exist for both
    // converters, and a missing feed.
    const struct {
        QStringList args;
        const char *reason;
    } cases[] = {
        {{"check", path("none.hy3")}, "を開けません：ファイルやフォルダーがありません"},
        {{"to-csv", path("folder.hy3")}, "フォルダーです"},
        {{"to-csv", path("5.hy3"), "-o", path("no/such/dir/5.csv")}, "に書き込めません：ファイルやフォルダーがありません"},
        {{"from-csv", path("5.csv"), "-o", path("no/such/dir/5.hy3")}, "に書き込めません：ファイルやフォルダーがありません"},
        {{"import-gtfs", path("none"), "--list"}, "フィードのフォルダーも .zip ファイルもありません"},
    };
    for (const auto &c : cases) {
        const ToolRun result = run(c.args);
        EXPECT_EQ(result.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.reason))) << result.err.toStdString();
        // Each message starts with the program and the subcommand, which is the first argument of
        // the case.
        EXPECT_TRUE(result.err.startsWith(QStringLiteral("mirune-route ") + c.args.front() + QStringLiteral(": ")))
            << result.err.toStdString();
        // Words of the system's own English messages, which must not slip through beside the
        // Japanese text.
        for (const char *english : {"No such", "directory", "denied"})
            EXPECT_FALSE(result.err.contains(QString::fromLatin1(english))) << result.err.toStdString();
    }
}

// A route written by hand starts from the template of `new`.
TEST_F(RouteTool, NewWritesATemplateThatFromCsvTakes)
{
    const ToolRun made = run({"new", "4", "-o", path("4.csv")});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(read("4.csv").startsWith("row,name,seiri_no,c1,c2,"));
    const ToolRun back = run({"from-csv", path("4.csv"), "-o", path("4.hy3")});
    ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
    // Empty cells become empty names and zeros, so the template gives four default records.
    EXPECT_EQ(read("4.hy3"), routeBytes(std::vector<FareRow>(4)));
    // A filled-in CSV is never overwritten; a wrong count is a usage error.
    write("4.csv", "mine");
    // The refusal is a failure, code 1, because the command line itself is right.
    EXPECT_EQ(run({"new", "4", "-o", path("4.csv")}).exitCode, 1);
    EXPECT_EQ(read("4.csv"), QByteArray("mine"));
    // 0 and 302 lie outside the 1 to 301 records of a route, 151 is beyond the last column c150,
    // and new does not run without -o.
    for (const QStringList &args : {QStringList{"new", "0", "-o", path("x.csv")}, QStringList{"new", "302", "-o", path("x.csv")},
                                    QStringList{"new", "3"}, QStringList{"new", "3", "--columns", "151", "-o", path("x.csv")}})
        EXPECT_EQ(run(args).exitCode, 2) << args.join(' ').toStdString();
    // The whole output is compared: three fare columns, and five commas in each line for the six
    // fields.
    ASSERT_EQ(run({"new", "2", "--columns", "3", "-o", "-"}).out, QStringLiteral("row,name,seiri_no,c1,c2,c3\r\n1,,,,,\r\n2,,,,,\r\n"));
}

// English names travel between the CSV's name_en column and the names
// file beside the route file.
TEST_F(RouteTool, NameEnGoesToTheNamesFileAndBack)
{
    // Row 2 has no English name, and row 1 has an empty fare.
    write("7.csv", "row,name,name_en,seiri_no,c1\r\n1,駅前,Station,1,\r\n2,本町,,2,180\r\n3,港,Port,3,220\r\n");
    const ToolRun made = run({"from-csv", path("7.csv"), "-o", path("7.hy3")});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // The names file takes its name from the route file, 7.hy3 giving 7names.csv. Row 2 is left
    // out because it has no English name.
    EXPECT_EQ(read("7names.csv"), QByteArray("row,en\r\n1,Station\r\n3,Port\r\n"));
    // No option names the names file: to-csv finds it beside the route file and adds the name_en
    // column.
    const ToolRun back = run({"to-csv", path("7.hy3")});
    ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();
    EXPECT_TRUE(back.out.startsWith(QStringLiteral("row,name,name_en,seiri_no,c1,")));
    // The empty fare comes back as 0, because the route file stores a number for each column.
    EXPECT_TRUE(back.out.contains(QStringLiteral("\r\n1,駅前,Station,1,0,")));
    EXPECT_TRUE(back.out.contains(QStringLiteral("\r\n2,本町,,2,180,")));
    // A bad line of the names file is a warning; the other names still count.
    write("7names.csv", "row,en\r\n3,Port\r\n9,Nowhere\r\n3,Again\r\n");
    const ToolRun warned = run({"to-csv", path("7.hy3")});
    ASSERT_EQ(warned.exitCode, 0);
    // The first name given for a row stands, so row 3 stays Port and does not become Again.
    EXPECT_TRUE(warned.out.contains(QStringLiteral("\r\n3,港,Port,3,")));
    EXPECT_TRUE(warned.err.contains(QStringLiteral("3 行目：行 9 は系統の最後の行（3）より後ろです"))) << warned.err.toStdString();
    EXPECT_TRUE(warned.err.contains(QStringLiteral("4 行目：行 3 の英語名は二度目です"))) << warned.err.toStdString();
    // Without the column the names file is left alone.
    write("plain.csv", "row,name,seiri_no\r\n1,駅前,1\r\n2,港,2\r\n");
    ASSERT_EQ(run({"from-csv", path("plain.csv"), "-o", path("7.hy3")}).exitCode, 0);
    // The old names file still has its bad line, so it was neither rewritten nor removed.
    EXPECT_TRUE(read("7names.csv").contains("Again"));
}

// An output that exists and is no regular file is refused, not replaced.
TEST_F(RouteTool, OutputThatIsAFifoIsRefused)
{
    write("5.hy3", routeBytes(sampleRecords(2)));
    ASSERT_EQ(run({"to-csv", path("5.hy3"), "-o", path("5.csv")}).exitCode, 0);
    // The FIFO has no reader, so opening it to write would block as well.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("out")).constData(), 0600), 0);
    // All three commands that write a single file are tried, including new.
    for (const QStringList &args : {QStringList{"to-csv", path("5.hy3"), "-o", path("out")},
                                    QStringList{"from-csv", path("5.csv"), "-o", path("out")},
                                    QStringList{"new", "3", "-o", path("out")}}) {
        const ToolRun result = run(args);
        EXPECT_EQ(result.exitCode, 1) << args.join(' ').toStdString();
        // A regular file at this path would mean that the FIFO had been replaced.
        EXPECT_FALSE(QFileInfo(path("out")).isFile()) << args.join(' ').toStdString();
    }
}

// check asks a file for its size instead of reading what follows the
// records: a sparse file of 200 GB is checked at once.
TEST_F(RouteTool, CheckCountsTrailingBytesFromTheFileSize)
{
    write("big.hy3", routeBytes(sampleRecords(3)));
    QFile file(path("big.hy3"));
    // Growing the file adds a hole, so it takes up hardly any space where the file system supports
    // sparse files. The ll suffix is needed because the product does not fit an int.
    ASSERT_TRUE(file.resize(200ll * 1000 * 1000 * 1000));
    const ToolRun result = run({"check", path("big.hy3")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("レコード 3 件"))) << result.out.toStdString();
    // The bytes after the records are the file size less the size of a route of 3 records. Reading
    // them all would take far longer than the 60 seconds run() allows.
    EXPECT_TRUE(result.out.contains(QString::number(200ll * 1000 * 1000 * 1000 - routeBytes(sampleRecords(3)).size())))
        << result.out.toStdString();
}

// Folder feeds whose tables are no regular files, and a stream without end
// on standard input, stop with a message instead of blocking or eating
// memory.
TEST_F(RouteTool, ImportGtfsRefusesTablesThatNeverEnd)
{
    QTemporaryDir feedDir;
    const QString fifoFeed = gtfs_test::copySmallFeed(feedDir);
    // The copied table goes first, as mkfifo fails when the path exists.
    QFile::remove(fifoFeed + QStringLiteral("/stops.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoFeed + QStringLiteral("/stops.txt")).constData(), 0600), 0);
    QTemporaryDir zeroDir;
    const QString zeroFeed = gtfs_test::copySmallFeed(zeroDir);
    QFile::remove(zeroFeed + QStringLiteral("/stop_times.txt"));
    // A link to /dev/zero looks like a table in the folder listing but would deliver bytes without
    // end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroFeed + QStringLiteral("/stop_times.txt")));
    // input is the file put on standard input; when it is empty, run() sends no bytes and closes
    // the channel. The third case streams /dev/zero through "-", where only a limit on the size
    // can end the reading.
    const struct {
        QStringList args;
        QString input;
        const char *reason;
    } cases[] = {
        {{"import-gtfs", fifoFeed, "--route", "Z1", "--number", "1", "-o", path("out")}, {}, "stops.txt を読めません"},
        {{"import-gtfs", zeroFeed, "--list"}, {}, "stop_times.txt を読めません"},
        {{"import-gtfs", "-", "--list"}, QStringLiteral("/dev/zero"), "バイトより大きいので読みません"},
    };
    for (const auto &c : cases) {
        const ToolRun result = run(c.args, {}, c.input);
        EXPECT_EQ(result.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.reason))) << result.err.toStdString();
    }
    // The first case names an output folder; it must not be created for a feed that cannot be
    // read.
    EXPECT_FALSE(QFileInfo::exists(path("out")));
}

// On a full disk every writer fails with the cause and keeps the old file.
TEST_F(RouteTool, FullDiskFailsEveryWriterAndKeepsTheOldFiles)
{
    FullDisk disk;
    if (!disk.available())
        GTEST_SKIP() << disk.whyNot().toStdString();
    // The inputs stay in the temporary folder, off the full disk, so that only the writing can
    // fail.
    write("5.hy3", routeBytes(sampleRecords(40)));
    ASSERT_EQ(run({"to-csv", path("5.hy3"), "-o", path("5.csv")}).exitCode, 0);
    // A run of import-gtfs with the number 7 concerns both 7.hy3 and 7tp.csv, so both get old
    // content to lose.
    for (const QString &name : {QStringLiteral("old.hy3"), QStringLiteral("old.csv"), QStringLiteral("7.hy3"), QStringLiteral("7tp.csv")})
        test_files::writeBytes(disk.filePath(name), "old");
    // Only now is the space used up, with the old files already in place.
    disk.fill();
    // import-gtfs takes a folder for -o, so the file to compare cannot be read from the arguments
    // and each case names it.
    const struct {
        QStringList args;
        QString kept;
    } cases[] = {
        {{"from-csv", path("5.csv"), "-o", disk.filePath("old.hy3")}, disk.filePath("old.hy3")},
        {{"to-csv", path("5.hy3"), "-o", disk.filePath("old.csv")}, disk.filePath("old.csv")},
        {{"import-gtfs", gtfs_test::smallFeedDir(), "--route", "Z1", "--number", "7", "-o", disk.path()}, disk.filePath("7.hy3")},
    };
    for (const auto &c : cases) {
        const ToolRun result = run(c.args);
        EXPECT_EQ(result.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("書き込めません"))) << result.err.toStdString();
        // The message of success must not appear either, not even for one file of several.
        EXPECT_FALSE(result.out.contains(QStringLiteral("書きました"))) << result.out.toStdString();
        EXPECT_EQ(test_files::readBytes(c.kept), QByteArray("old")) << c.args.join(' ').toStdString();
    }
    // The loop compares one file for each case; this is the second one of import-gtfs.
    EXPECT_EQ(test_files::readBytes(disk.filePath("7tp.csv")), QByteArray("old"));
}

} // namespace
