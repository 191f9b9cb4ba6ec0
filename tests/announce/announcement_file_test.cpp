// The announcement file reader on small files written by the tests.
#include "announce/announcement_file.h"
#include "helperlib/cp932.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace announce {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// TapeRow; a failed match then prints the fields instead of raw bytes.
void PrintTo(const TapeRow &row, std::ostream *os)
{
    *os << '{' << row.Text.toStdString() << ", " << row.Step << ", " << row.Flag << '}';
}
} // namespace announce

using namespace announce;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Lets the cases be written as readable UTF-8 while the parser gets the CP932 bytes it expects.
QByteArray cp932(const char *utf8)
{
    return helperlib::toCp932(QString::fromUtf8(utf8));
}

TapeRow row(const char *text, qint16 step, qint16 flag)
{
    return {QString::fromUtf8(text), step, flag};
}

// The ASSERTs leave only this helper, not the test that called it, and they need its void return
// type. The file is closed when the helper returns, so a reader called next sees all the bytes.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

TEST(AnnouncementFile, ReadsOneRecordPerLine)
{
    // In the last case 表, ソ, 十 and 予 each end in byte 0x5C in CP932, the ASCII backslash, so a
    // parser that gave single bytes that meaning would break the text. In the unclosed quote case
    // the commas become part of the text, which leaves Step and Flag at 0.
    const struct {
        const char *what;
        QByteArray bytes;
        std::vector<TapeRow> rows;
    } cases[] = {
        {"quoted text keeps its commas", cp932("\"次は、本町です。\",1,2\r\n"), {row("次は、本町です。", 1, 2)}},
        {"unquoted text and numbers lose their spaces", cp932("  港前  , 1 , 3 \r\n"), {row("港前", 1, 3)}},
        {"full-width spaces belong to the text", cp932("　港　,1,1\r\n"), {row("　港　", 1, 1)}},
        {"missing Step and Flag are 0, the next line stays a record",
         cp932("市役所\r\n本町,1\r\n港,0,3\r\n"),
         {row("市役所", 0, 0), row("本町", 1, 0), row("港", 0, 3)}},
        {"an empty line is an empty record", cp932("a,1,1\r\n\r\nb,0,2\r\n"),
         {row("a", 1, 1), row("", 0, 0), row("b", 0, 2)}},
        {"bare LF ends lines too", cp932("a,1,1\nb,0,2\n"), {row("a", 1, 1), row("b", 0, 2)}},
        {"the last line needs no line end", cp932("a,1,1\r\nb,0,2"), {row("a", 1, 1), row("b", 0, 2)}},
        {"text between closing quote and comma is dropped", cp932(" \"x, y\" junk,2,3\r\n"), {row("x, y", 2, 3)}},
        {"an unclosed quote runs to the line end", cp932("\"abc,1,2\r\nd,1,1\r\n"),
         {row("abc,1,2", 0, 0), row("d", 1, 1)}},
        {"items after Flag are ignored", cp932("a,1,2,3,4\r\n"), {row("a", 1, 2)}},
        {"empty items are 0", cp932("a,,\r\n"), {row("a", 0, 0)}},
        {"signed numbers", cp932("a,-1,+2\r\n"), {row("a", -1, 2)}},
        {"CP932 names with trail bytes that look like ASCII",
         cp932("\"表示、ソ十予\",1,1\r\n"), {row("表示、ソ十予", 1, 1)}},
    };
    for (const auto &c : cases) {
        const auto rows = parseAnnouncementFile(c.bytes);
        // Must stop here on failure, since the next line dereferences the result; the cases after
        // it are then not run.
        ASSERT_TRUE(rows) << c.what;
        EXPECT_THAT(*rows, ElementsAreArray(c.rows)) << c.what;
    }
}

TEST(AnnouncementFile, RefusesWhatIsNoAnnouncementFile)
{
    // Each case breaks one rule. 40000 is above 32767, the largest qint16. The repeated line is 7
    // bytes long, so limit / 7 + 1 copies always exceed the limit: a limit of 100 would give 15
    // copies, 105 bytes. Those lines are short, so only the total size can refuse them.
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"Step is no number", cp932("a,x,1\r\n")},
        {"Flag beyond 16 bits", cp932("a,1,40000\r\n")},
        {"a line longer than the limit", QByteArray(kMaxAnnouncementLineBytes + 1, 'a') + ",1,1\r\n"},
        {"more bytes than the limit", QByteArray("a,1,1\r\n").repeated(kMaxAnnouncementFileBytes / 7 + 1)},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(parseAnnouncementFile(c.bytes)) << c.what;
    // A line at the limit is still taken.
    EXPECT_TRUE(parseAnnouncementFile(QByteArray(kMaxAnnouncementLineBytes, 'a')));
}

TEST(AnnouncementFile, ReadsFilesAndRefusesHugeOnesUnread)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("1tp.csv"), cp932("a,1,1\r\nb,1,2\r\nc,1,3\r\n"));
    const auto three = readAnnouncementFile(dir.filePath("1tp.csv"));
    ASSERT_TRUE(three);
    EXPECT_EQ(three->size(), 3u);

    // Replaced by a shorter file: only its own records.
    writeFile(dir.filePath("1tp.csv"), cp932("d,0,0\r\ne,0,0\r\n"));
    const auto two = readAnnouncementFile(dir.filePath("1tp.csv"));
    ASSERT_TRUE(two);
    EXPECT_THAT(*two, ElementsAre(row("d", 0, 0), row("e", 0, 0)));

    // This file was never written: a missing file gives the same empty result as the empty one
    // below.
    EXPECT_FALSE(readAnnouncementFile(dir.filePath("2tp.csv")));
    writeFile(dir.filePath("3tp.csv"), {});
    EXPECT_FALSE(readAnnouncementFile(dir.filePath("3tp.csv")));
    // A sparse file of a gigabyte: refused by its size alone.
    QFile huge(dir.filePath("4tp.csv"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Sets the size to 1,073,741,824 bytes without writing any data, which keeps the test quick.
    ASSERT_TRUE(huge.resize(qint64(1) << 30));
    huge.close();
    EXPECT_FALSE(readAnnouncementFile(dir.filePath("4tp.csv")));
    // The path of a folder is refused as well.
    EXPECT_FALSE(readAnnouncementFile(dir.path()));
}

TEST(AnnouncementFile, FindsTheRouteFileByNumberAndLetterCase)
{
    QTemporaryDir dir;
    // The search takes its folder with the slash at the end; dir.filePath joins with the same
    // slash, so the paths compare equal as strings.
    const QString folder = dir.path() + u'/';
    EXPECT_EQ(announcementFileName(7), QStringLiteral("7tp.csv"));
    EXPECT_FALSE(findAnnouncementFile(folder, 7));

    writeFile(dir.filePath("12TP.CSV"), "a\r\n");
    // The result carries the name as it is on the disk, not the lower-case name that was searched
    // for.
    EXPECT_EQ(findAnnouncementFile(folder, 12), dir.filePath("12TP.CSV"));
    // The variants are separate files only where the file system tells letter case apart. Capital
    // P sorts before small p, so 12TP.CSV stays the first.
    writeFile(dir.filePath("12Tp.csv"), "a\r\n");
    // Several case variants: the first in name order.
    EXPECT_EQ(findAnnouncementFile(folder, 12), dir.filePath("12TP.CSV"));
    writeFile(dir.filePath("12tp.csv"), "a\r\n");
    // The exact name sorts after the other two and still wins, so name order decides only when it
    // is absent.
    EXPECT_EQ(findAnnouncementFile(folder, 12), dir.filePath("12tp.csv"));

    // No other route's file, and no folder of that name.
    writeFile(dir.filePath("112tp.csv"), "a\r\n");
    // A folder with exactly the name searched for, to show that the name alone is not enough.
    QDir(dir.path()).mkdir(QStringLiteral("5tp.csv"));
    EXPECT_FALSE(findAnnouncementFile(folder, 5));
    // Both 12tp.csv and 112tp.csv end in 2tp.csv, so a search by ending would wrongly find a file
    // here.
    EXPECT_FALSE(findAnnouncementFile(folder, 2));
}

TEST(AnnouncementFile, FindsTheEnglishFileApartFromTheJapaneseOne)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    EXPECT_EQ(englishAnnouncementFileName(7), QStringLiteral("7tp_en.csv"));
    writeFile(dir.filePath("7tp.csv"), "a\r\n");
    // With only the Japanese file present the English search stays empty and does not fall back to
    // it.
    EXPECT_FALSE(findEnglishAnnouncementFile(folder, 7));
    writeFile(dir.filePath("7TP_EN.CSV"), "a\r\n");
    EXPECT_EQ(findEnglishAnnouncementFile(folder, 7), dir.filePath("7TP_EN.CSV"));
    // Adding the English file must not change what the Japanese search finds.
    EXPECT_EQ(findAnnouncementFile(folder, 7), dir.filePath("7tp.csv"));
    // Only the Japanese file's name with "_en": no other file that ends so.
    writeFile(dir.filePath("8tp.csv"), "a\r\n");
    // This name begins with 8tp_en, so a search by beginning would wrongly take it.
    writeFile(dir.filePath("8tp_eng.csv"), "a\r\n");
    EXPECT_FALSE(findEnglishAnnouncementFile(folder, 8));
}
