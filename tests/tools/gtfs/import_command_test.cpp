// The import-gtfs command: listing, the two files it writes, and that a
// failure writes nothing.
#include "feed_fixture.h"
#include "temp_files.h"

#include "gtfs/import_command.h"

#include "fare/route_file.h"
#include "helperlib/cp932.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

// The code starts at -1 and is overwritten by the command's result.
struct CommandRun {
    int code = -1;
    QString out;
    QString err;
};

// Calls the command inside the test process, with both streams writing into strings, so that its
// messages can be checked as text.
CommandRun run(const QStringList &arguments)
{
    CommandRun result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.code = gtfs::runImportGtfs(arguments, out, err);
    return result;
}

using test_files::readBytes;

// Trips with the same stops are counted together: two trips over four stops come before the single
// short trip. Matching both lines as one text also fixes their order. Route E1 has no trips and
// must be listed all the same.
TEST(ImportCommand, ListsRoutesWithTheirStopPatterns)
{
    const CommandRun result = run({gtfs_test::smallFeedDir(), QStringLiteral("--list")});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_THAT(result.out.toStdString(), HasSubstr("系統 Z1  中01  中央駅～みなと公園（区間制）\n"
                                                    "  2 便、停留所 4 か所、中央駅 → みなと公園、方向 0、便 T_Z1_1\n"
                                                    "  1 便、停留所 3 か所、中央駅 → みなと公園、方向 0、便 T_Z1_SHORT\n"));
    EXPECT_THAT(result.out.toStdString(), HasSubstr("系統 E1  -  運行のない路線\n  便なし\n"));
}

// One import is followed through all the files it writes. The number is given as "00012", yet the
// files are named 12, so leading zeros do not reach the names.
TEST(ImportCommand, WritesRouteAnnouncementAndEnglishNameFiles)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("routes"));  // created by the import
    const CommandRun result = run({gtfs_test::smallFeedDir(), QStringLiteral("--route"), QStringLiteral("Z1"),
                            QStringLiteral("--number"), QStringLiteral("00012"), QStringLiteral("-o"), out});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    // The missing fare is only a notice here, and the exit code stays 0. With --strict the same
    // finding makes the import fail, as FailureWritesNothingAndKeepsOldFiles checks.
    EXPECT_THAT(result.err.toStdString(), HasSubstr("mirune-route import-gtfs: 注意: fare_rules.txt：便「T_Z1_1」の停留所の組 1 組に運賃がありません"));
    EXPECT_THAT(result.out.toStdString(), HasSubstr("英語名 1 か所を "));
    // One stop with an English name and three without make up the four records read back below.
    EXPECT_THAT(result.out.toStdString(), HasSubstr("（英語名のない停留所 3 か所）"));

    fare::RouteFileError error;
    // Read back with the decoder of the fare code, so the test checks the meaning of the file and
    // not its bytes.
    const auto contents = fare::decodeRouteFile(readBytes(out + QStringLiteral("/12.hy3")), &error);
    ASSERT_TRUE(contents) << error.description.toStdString();
    // Has to stop the test when it fails, because the next lines index into the records.
    ASSERT_EQ(contents->records.size(), 4u);
    EXPECT_EQ(contents->records[2].Chimei, QStringLiteral("?田町"));
    // Columns counts from 0, so index 1 is the fare for the second ticket number.
    EXPECT_EQ(contents->records[2].Columns[1], 140);

    // The names as the feed writes them, for a voice that reads kanji.
    EXPECT_EQ(readBytes(out + QStringLiteral("/12tp.csv")),
              helperlib::toCp932(QStringLiteral("\"次は、市役所前です。\",1,0\r\n"
                                                "\"次は、?田町です。\",1,0\r\n"
                                                "\"次は、終点、みなと公園です。\",1,0\r\n")));
    // Rows count from 1 and include the first stop, so 市役所前 is row 2, although it is the first
    // stop announced. Stops without an English name get no line.
    EXPECT_EQ(readBytes(out + QStringLiteral("/12names.csv")), QByteArray("row,en\r\n2,City Hall\r\n"));
    // One English record per Japanese one; the board steps with the Japanese.
    EXPECT_EQ(readBytes(out + QStringLiteral("/12tp_en.csv")),
              QByteArray("\"The next stop is City Hall.\",0,0\r\n\"\",0,0\r\n\"\",0,0\r\n"));
}

// The same route as above, now with kana: 市役所前 becomes しやくしょまえ. The one stop without a reading
// keeps its written name, and the command reports it as 1 of 3, since the first stop is not
// announced.
TEST(ImportCommand, AnnounceReadingWritesTheKanaReadings)
{
    QTemporaryDir dir;
    const CommandRun result = run({gtfs_test::smallFeedDir(), QStringLiteral("--route"), QStringLiteral("Z1"),
                            QStringLiteral("--number"), QStringLiteral("12"), QStringLiteral("-o"), dir.path(),
                            QStringLiteral("--announce-reading")});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("12tp.csv"))),
              helperlib::toCp932(QStringLiteral("\"次は、しやくしょまえです。\",1,0\r\n"
                                                "\"次は、?田町です。\",1,0\r\n"
                                                "\"次は、終点、みなとこうえんです。\",1,0\r\n")));
    EXPECT_THAT(result.err.toStdString(), HasSubstr("3 か所のうち 1 か所の名前に読み"));
}

// A feed without English names leaves no English tape of the route before,
// which would speak other stops.
TEST(ImportCommand, WithoutEnglishNamesAnOldEnglishTapeGoes)
{
    QTemporaryDir dir;
    // A copy, because the next line deletes a file from the feed and the other tests use the
    // original.
    const QString feed = gtfs_test::copySmallFeed(dir);
    QFile::remove(feed + QStringLiteral("/translations.txt"));
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    // Stands for the tape that an earlier import left under the same number.
    gtfs_test::writeText(out, QStringLiteral("12tp_en.csv"), QStringLiteral("\"The next stop is Elsewhere.\",0,0\r\n"));
    const CommandRun result = run({feed, QStringLiteral("--route"), QStringLiteral("Z1"), QStringLiteral("--number"),
                                   QStringLiteral("12"), QStringLiteral("-o"), out});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/12tp_en.csv")));
    // The names file is still written, with its heading alone, so names from an earlier import
    // cannot remain in it.
    EXPECT_EQ(readBytes(out + QStringLiteral("/12names.csv")), QByteArray("row,en\r\n"));
    EXPECT_THAT(result.out.toStdString(), HasSubstr("英語名のある停留所はありません"));
    EXPECT_THAT(result.err.toStdString(), HasSubstr("12tp_en.csv を消しました"));
}

// The old file has the very name the import would write, so a write made before the fare check
// would show as changed content.
TEST(ImportCommand, FailureWritesNothingAndKeepsOldFiles)
{
    QTemporaryDir dir;
    gtfs_test::writeText(dir.path(), QStringLiteral("7.hy3"), QStringLiteral("old"));
    const CommandRun result = run({gtfs_test::smallFeedDir(), QStringLiteral("--route"), QStringLiteral("Z1"),
                            QStringLiteral("--strict"), QStringLiteral("--number"), QStringLiteral("7"),
                            QStringLiteral("-o"), dir.path()});
    EXPECT_EQ(result.code, gtfs::kExitFailed);
    EXPECT_THAT(result.err.toStdString(), HasSubstr("mirune-route import-gtfs: fare_rules.txt：便「T_Z1_1」の停留所の組 1 組に運賃がありません"));
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("7.hy3"))), QByteArray("old"));
    // Looks at the whole folder: neither the tape and names files nor a temporary file may be left
    // beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("7.hy3")});
}

TEST(ImportCommand, WrongCommandLinesAreUsageErrors)
{
    const QString feed = gtfs_test::smallFeedDir();
    // In order: no arguments, a feed with nothing to do, listing and importing at once, no number,
    // a number of six digits, a number with a letter, and an unknown option. The feed itself is a
    // good one, so only the command line can be the reason for the failure.
    const QList<QStringList> cases = {
        {},
        {feed},
        {feed, QStringLiteral("--list"), QStringLiteral("--route"), QStringLiteral("Z1")},
        {feed, QStringLiteral("--route"), QStringLiteral("Z1"), QStringLiteral("-o"), QStringLiteral("/tmp")},
        {feed, QStringLiteral("--route"), QStringLiteral("Z1"), QStringLiteral("--number"), QStringLiteral("123456"),
         QStringLiteral("-o"), QStringLiteral("/tmp")},
        {feed, QStringLiteral("--route"), QStringLiteral("Z1"), QStringLiteral("--number"), QStringLiteral("1a"),
         QStringLiteral("-o"), QStringLiteral("/tmp")},
        {feed, QStringLiteral("--list"), QStringLiteral("--colour")},
    };
    for (const QStringList &arguments : cases) {
        const CommandRun result = run(arguments);
        EXPECT_EQ(result.code, gtfs::kExitUsage) << arguments.join(u' ').toStdString();
        // Besides the exit code, each case has to print a message that begins with the command's
        // name.
        EXPECT_THAT(result.err.toStdString(), HasSubstr("mirune-route import-gtfs: "));
    }
}

} // namespace
