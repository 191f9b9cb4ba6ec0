// The English names file of a route: what a hand-edited file holds.
#include "fare/route_names.h"

#include "temp_files.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using fare::parseRouteNames;
using testing::HasSubstr;

TEST(RouteNames, ReadsRowsWithBomQuotesAndAnyOrder)
{
    const fare::RouteNames names =
        parseRouteNames("\xEF\xBB\xBF" "en,row\r\n\"Honcho 1-chome, North\",2\r\n Maebashi Station ,1\n\n", 5);
    const std::map<int, QString> expected = {{1, QStringLiteral("Maebashi Station")}, {2, QStringLiteral("Honcho 1-chome, North")}};
    EXPECT_EQ(names.english, expected);
    EXPECT_TRUE(names.warnings.isEmpty()) << names.warnings.join(u'\n').toStdString();
}

// What is wrong in a line is a warning naming it; the other lines count.
TEST(RouteNames, BadLinesAreWarningsNotFailures)
{
    const fare::RouteNames names = parseRouteNames("row,en\r\n"
                                                   "1,Station\r\n"
                                                   "x,Nowhere\r\n"
                                                   "0,Zero\r\n"
                                                   "302,Far\r\n"
                                                   "9,Past the end\r\n"
                                                   "1,Again\r\n"
                                                   "3,Port\r\n",
                                                   5);
    const std::map<int, QString> expected = {{1, QStringLiteral("Station")}, {3, QStringLiteral("Port")}};
    EXPECT_EQ(names.english, expected);
    const std::string warnings = names.warnings.join(u'\n').toStdString();
    ASSERT_EQ(names.warnings.size(), 5) << warnings;
    EXPECT_THAT(warnings, HasSubstr("3 行目：row「x」は 1 から 301 までの行番号ではありません"));
    EXPECT_THAT(warnings, HasSubstr("4 行目：row「0」"));
    EXPECT_THAT(warnings, HasSubstr("5 行目：row「302」"));
    EXPECT_THAT(warnings, HasSubstr("6 行目：行 9 は系統の最後の行（5）より後ろです"));
    EXPECT_THAT(warnings, HasSubstr("7 行目：行 1 の英語名は二度目です。前の「Station」を使います"));
}

TEST(RouteNames, AWrongHeaderOrAFaultGivesTheNamesBeforeIt)
{
    const fare::RouteNames header = parseRouteNames("row,name\r\n1,Station\r\n", 5);
    EXPECT_TRUE(header.english.empty());
    EXPECT_THAT(header.warnings.join(u'\n').toStdString(), HasSubstr("1 行目：見出しが row,en ではありません"));
    const fare::RouteNames quote = parseRouteNames("row,en\r\n1,Station\r\n2,\"Open\r\n", 5);
    EXPECT_EQ(quote.english.size(), 1u);
    EXPECT_THAT(quote.warnings.join(u'\n').toStdString(), HasSubstr("引用符で囲んだ項目の途中でファイルが終わっています"));
}

// A decoder takes U+FEFF at the start of a field for a byte-order mark and
// drops it, so a name kept with one at its edge would not come back the same
// from the file written of it (a quoted line break before the mark, trimmed,
// left it at the start). Such marks are cut like blanks.
TEST(RouteNames, ZeroWidthNoBreakSpacesAtTheEdgesAreCut)
{
    const fare::RouteNames names = parseRouteNames("row,en\r\n"
                                                   "1,\"\n\xEF\xBB\xBF" "Port\xEF\xBB\xBF \"\r\n"
                                                   "2,\"\n\xEF\xBB\xBF\"\r\n"
                                                   "3,Hon\xEF\xBB\xBF" "cho\r\n",
                                                   5);
    const std::map<int, QString> expected = {{1, QStringLiteral("Port")}, {3, QStringLiteral("Hon\uFEFFcho")}};
    EXPECT_EQ(names.english, expected);
    EXPECT_EQ(parseRouteNames(fare::encodeRouteNames(names.english), 5).english, expected);
}

TEST(RouteNames, FileBesideTheRouteRoundTrips)
{
    QTemporaryDir dir;
    EXPECT_EQ(fare::routeNamesPathFor(dir.filePath(QStringLiteral("12.hy3"))), dir.filePath(QStringLiteral("12names.csv")));
    // No file: no names and nothing to say.
    const fare::RouteNames none = fare::readRouteNames(dir.path(), 12, 3);
    EXPECT_TRUE(none.english.empty());
    EXPECT_TRUE(none.warnings.isEmpty());
    const std::map<int, QString> names = {{1, QStringLiteral("Ōdōri, \"West\"")}, {3, QStringLiteral(" Port")}};
    test_files::writeBytes(dir.filePath(QStringLiteral("12names.csv")), fare::encodeRouteNames(names));
    const fare::RouteNames back = fare::readRouteNames(dir.path(), 12, 3);
    EXPECT_EQ(back.english.at(1), names.at(1));
    EXPECT_EQ(back.english.at(3), QStringLiteral("Port"));  // blanks around a name are not kept
    // A folder in its place is said, not read.
    QTemporaryDir other;
    QDir(other.path()).mkdir(QStringLiteral("4names.csv"));
    EXPECT_THAT(fare::readRouteNames(other.path(), 4, 3).warnings.join(u'\n').toStdString(), HasSubstr("普通のファイルではない"));
}

} // namespace
