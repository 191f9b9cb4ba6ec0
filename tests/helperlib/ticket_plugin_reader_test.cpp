// The plug-in reader: every rule a file can break is refused with its place,
// the limits hold, and a valid plug-in's values come back as written.

#include "helperlib/ticket_plugin_reader.h"

#include "helperlib/ticket_drawing.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gmock/gmock.h>

#include <functional>

namespace {

using helperlib::PluginReadResult;
using helperlib::readTicketPlugin;
using helperlib::parseTicketPlugin;
using testing::HasSubstr;

// Both this and the other folders come from environment variables that the test run must set. With
// MIRUNE_SOURCE_DIR unset the variable reads as an empty string, the path becomes
// /data/plugins/seiriken_test.4SP, and the open check in testPluginBytes() fails and prints that
// path.
QString testPluginPath()
{
    return qEnvironmentVariable("MIRUNE_SOURCE_DIR") + QStringLiteral("/data/plugins/seiriken_test.4SP");
}

// Uses EXPECT_TRUE because ASSERT_TRUE returns without a value and does not compile in a function
// that returns one. After a failed open the caller goes on with empty bytes.
QByteArray testPluginBytes()
{
    QFile file(testPluginPath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << testPluginPath().toStdString();
    return file.readAll();
}

// Parsed with Qt's own JSON reader, so the starting object does not depend on the parser under
// test. Each call builds a new object, so a change made by one case cannot reach the next.
QJsonObject testPlugin()
{
    return QJsonDocument::fromJson(testPluginBytes()).object();
}

// Items of the test plug-in by index, as the cases below change them.
constexpr int kRedBox = 1;
constexpr int kLine = 2;
constexpr int kFixedText = 3;
constexpr int kStopName = 5;
constexpr int kRouteNo = 8;
constexpr int kCode128 = 11;
constexpr int kQr = 12;

// toObject() returns a copy, so the changed object has to be inserted into root again or the
// change is lost. If info is missing, the copy is empty and root gains an info with this key
// alone.
void setInfo(QJsonObject &root, const char *key, const QJsonValue &value)
{
    QJsonObject info = root.value(QStringLiteral("info")).toObject();
    info.insert(QLatin1String(key), value);
    root.insert(QStringLiteral("info"), info);
}

// Two levels of copies are written back here: the item into the array, then the array into root.
// Leaving out either step would hand the parser an unchanged plug-in. The index must exist, since
// QJsonArray::replace() requires a valid position.
void setItem(QJsonObject &root, int index, const char *key, const QJsonValue &value)
{
    QJsonArray items = root.value(QStringLiteral("items")).toArray();
    QJsonObject item = items.at(index).toObject();
    item.insert(QLatin1String(key), value);
    items.replace(index, item);
    root.insert(QStringLiteral("items"), items);
}

// Changed objects go through JSON text, so the parser meets them in the same form as the bytes of
// a file.
QByteArray bytesOf(const QJsonObject &root)
{
    return QJsonDocument(root).toJson();
}

PluginReadResult parse(const QJsonObject &root)
{
    return parseTicketPlugin(bytesOf(root), {});
}

// Only used as a failure message. The assertion macros evaluate what is streamed into them only
// when the check fails, so passing cases do not build this text.
std::string places(const PluginReadResult &result)
{
    return result.reason().toStdString();
}

// The place is compared in full: a problem at "items[3].x" does not count as one at "items[3]".
// Further problems in the same result are ignored, so a change that breaks a second rule as well
// still passes.
bool hasProblemAt(const PluginReadResult &result, const QString &place)
{
    for (const helperlib::PluginProblem &problem : result.problems) {
        if (problem.place == place)
            return true;
    }
    return false;
}

TEST(TicketPluginReader, TheTestPluginReadsBackAsWritten)
{
    // Goes through the file path rather than parseTicketPlugin(), so opening and reading are
    // covered too. The ASSERT on the next line stops the test before the empty plugin would be
    // dereferenced.
    const PluginReadResult result = readTicketPlugin(testPluginPath());
    ASSERT_TRUE(result.plugin) << places(result);
    const helperlib::PlgInfo &info = result.plugin->info;
    // ElementsAre compares by position, so this order and the list of expected numbers have to
    // change together. The ninth value is BarcodeCount with 2, the tenth MaxRouteNo with 99999.
    const qint32 values[14] = {info.PlgInfo0,        info.PrevWidth,      info.PrevHeight,    info.CanPrintDate,
                               info.CanPrintTime,    info.CanPrintRouteNo, info.CanPrintStopName, info.CanPrintBarcode,
                               info.BarcodeCount,    info.MaxRouteNo,     info.BarcodeRouteMode, info.StopRangeFrom,
                               info.StopRangeTo,     info.CorpSwitch};
    EXPECT_THAT(values, testing::ElementsAre(1, 320, 210, 1, 1, 1, 1, 1, 2, 99999, 1, 1, 301, 2));
    EXPECT_EQ(result.plugin->companies, QStringList({QStringLiteral("試験交通"), QStringLiteral("試験観光")}));
    EXPECT_TRUE(result.plugin->comment.startsWith(QStringLiteral("試験用の整理券です。")));
    // The comment has more than one line; the escaped line break of the JSON text must arrive as a
    // real newline character.
    EXPECT_TRUE(result.plugin->comment.contains(QLatin1Char('\n')));
    // Thirteen items have the indexes 0 to 12, which makes kQr the last one.
    EXPECT_EQ(result.plugin->items.size(), 13u);
    EXPECT_TRUE(result.problems.empty());
}

TEST(TicketPluginReader, EveryShippedPluginIsValid)
{
    const QDir folder(qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/plugins"));
    const QStringList files = folder.entryList({QStringLiteral("*.4SP")}, QDir::Files);
    // An unset variable or a wrong folder gives an empty list, and the loop below would then pass
    // without reading anything. The exact count prevents that, and has to be raised when a plug-in
    // is added. EXPECT rather than ASSERT still lets the files that were found be checked.
    EXPECT_EQ(files.size(), 3) << "the plug-ins are copied next to the executable";
    for (const QString &name : files) {
        const PluginReadResult result = readTicketPlugin(folder.filePath(name));
        EXPECT_TRUE(result.plugin) << name.toStdString() << ": " << places(result);
    }
}

// The commented example of the plug-in documentation is a plug-in as it stands.
TEST(TicketPluginReader, TheDocumentedExampleIsValid)
{
    QFile page(qEnvironmentVariable("MIRUNE_SOURCE_DIR") + QStringLiteral("/docs/ticket-plugins.md"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    // Finds the first JSON block of the page, so the complete example has to stay ahead of any
    // other block fenced this way.
    const qsizetype start = text.indexOf("```json\n");
    ASSERT_GE(start, 0);
    // The opening fence with its newline is 8 bytes long. Searching from start + 8 keeps the
    // opening fence from being taken for the closing one.
    const qsizetype end = text.indexOf("```", start + 8);
    ASSERT_GT(end, start);
    // The text between the fences: with start at 100 and end at 500, 392 bytes are taken from
    // position 108, up to the byte before the closing fence.
    const PluginReadResult result = parseTicketPlugin(text.mid(start + 8, end - start - 8), {});
    ASSERT_TRUE(result.plugin) << places(result);
    EXPECT_EQ(result.plugin->info.MaxRouteNo, 9999);
    EXPECT_EQ(result.plugin->items.size(), 11u);
}

TEST(TicketPluginReader, ANoteMustBeText)
{
    QJsonObject root = testPlugin();
    // A number in place of the note's text. The key "//" is reported like any other key, as the
    // last part of the place.
    setItem(root, kFixedText, "//", 5);
    EXPECT_TRUE(hasProblemAt(parse(root), QStringLiteral("items[3].//")));
}

// One way to break the valid test plug-in. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores. breakIt changes the object in place, and
// place is the UTF-8 text of the problem expected from it.
struct BrokenCase {
    const char *name;
    std::function<void(QJsonObject &)> breakIt;
    const char *place;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const BrokenCase &c, std::ostream *os)
{
    *os << c.name;
}

class BrokenPlugin : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPlugin, IsRefusedWithThePlaceOfTheRule)
{
    // The starting object passes the reader, as the first test shows, so a refusal here comes from
    // what breakIt changed.
    QJsonObject root = testPlugin();
    GetParam().breakIt(root);
    const PluginReadResult result = parse(root);
    EXPECT_FALSE(result.plugin);
    EXPECT_TRUE(hasProblemAt(result, QString::fromUtf8(GetParam().place))) << places(result);
}

// Builds company names that break a limit by count or by length: names(17, 4) has one entry too
// many, names(2, 33) has entries that are too long. The character is one UTF-16 unit, so chars is
// also the QString length.
QJsonArray names(int count, int chars)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(QString(chars, QChar(u'社')));
    return array;
}

// Many values sit just past a border. On the ticket 320 wide, x = 320 is already outside and is
// reported at x, while x = 300 is inside but the item's box runs over the edge, so the item as a
// whole is reported. The same goes for BarcodeCount 1 against the two barcodes at kCode128 and
// kQr, and MaxRouteNo 100000 against 99999.
const BrokenCase kBrokenCases[] = {
    {"format", [](QJsonObject &r) { r.insert(QStringLiteral("format"), QStringLiteral("other")); }, "format"},
    {"version", [](QJsonObject &r) { r.insert(QStringLiteral("version"), 2); }, "version"},
    {"no_info", [](QJsonObject &r) { r.remove(QStringLiteral("info")); }, "info"},
    {"info_not_object", [](QJsonObject &r) { r.insert(QStringLiteral("info"), 3); }, "info"},
    {"no_items", [](QJsonObject &r) { r.remove(QStringLiteral("items")); }, "items"},
    {"unknown_top_key", [](QJsonObject &r) { r.insert(QStringLiteral("script"), QStringLiteral("rm -rf /")); }, "script"},
    {"width_zero", [](QJsonObject &r) { setInfo(r, "PrevWidth", 0); }, "info.PrevWidth"},
    {"width_over_limit", [](QJsonObject &r) { setInfo(r, "PrevWidth", 1025); }, "info.PrevWidth"},
    {"height_fraction", [](QJsonObject &r) { setInfo(r, "PrevHeight", 12.5); }, "info.PrevHeight"},
    {"flag_as_text", [](QJsonObject &r) { setInfo(r, "CanPrintDate", QStringLiteral("1")); }, "info.CanPrintDate"},
    {"flag_two", [](QJsonObject &r) { setInfo(r, "CanPrintTime", 2); }, "info.CanPrintTime"},
    {"info_missing_value", [](QJsonObject &r) {
         // setInfo() can only add or replace a value, so removing a key takes its own copy and
         // write-back.
         QJsonObject info = r.value(QStringLiteral("info")).toObject();
         info.remove(QStringLiteral("MaxRouteNo"));
         r.insert(QStringLiteral("info"), info);
     }, "info.MaxRouteNo"},
    {"route_over_five_digits", [](QJsonObject &r) { setInfo(r, "MaxRouteNo", 100000); }, "info.MaxRouteNo"},
    {"scheme_three", [](QJsonObject &r) { setInfo(r, "BarcodeRouteMode", 3); }, "info.BarcodeRouteMode"},
    {"stop_range_reversed", [](QJsonObject &r) {
         // Both values are in order by themselves; only the pair is wrong, since 10 lies after 5.
         // The problem is expected at the upper end.
         setInfo(r, "StopRangeFrom", 10);
         setInfo(r, "StopRangeTo", 5);
     }, "info.StopRangeTo"},
    {"stop_over_301", [](QJsonObject &r) { setInfo(r, "StopRangeTo", 302); }, "info.StopRangeTo"},
    {"unknown_info_key", [](QJsonObject &r) { setInfo(r, "Extra", 1); }, "info.Extra"},
    {"date_declared_off", [](QJsonObject &r) { setInfo(r, "CanPrintDate", 0); }, "info.CanPrintDate"},
    {"route_declared_off", [](QJsonObject &r) { setInfo(r, "CanPrintRouteNo", 0); }, "info.CanPrintRouteNo"},
    {"stop_name_not_drawn", [](QJsonObject &r) { setItem(r, kStopName, "type", QStringLiteral("company")); },
     "info.CanPrintStopName"},
    {"barcode_count_wrong", [](QJsonObject &r) { setInfo(r, "BarcodeCount", 1); }, "info.BarcodeCount"},
    {"switching_without_companies", [](QJsonObject &r) { r.remove(QStringLiteral("companies")); }, "info.CorpSwitch"},
    {"companies_not_array", [](QJsonObject &r) { r.insert(QStringLiteral("companies"), QStringLiteral("A")); },
     "companies"},
    {"too_many_companies", [](QJsonObject &r) { r.insert(QStringLiteral("companies"), names(17, 4)); }, "companies"},
    {"company_too_long", [](QJsonObject &r) { r.insert(QStringLiteral("companies"), names(2, 33)); }, "companies[0]"},
    {"company_empty", [](QJsonObject &r) { r.insert(QStringLiteral("companies"), QJsonArray{QString(), QStringLiteral("B")}); },
     "companies[0]"},
    {"company_not_shift_jis", [](QJsonObject &r) {
         // The emoji has no code in Shift_JIS. The first name stays valid, so the expected index 1
         // also shows that the right entry is named.
         r.insert(QStringLiteral("companies"), QJsonArray{QStringLiteral("A"), QStringLiteral("B\U0001F68C")});
     }, "companies[1]"},
    {"comment_too_long", [](QJsonObject &r) { r.insert(QStringLiteral("comment"), QString(2001, QLatin1Char('a'))); },
     "comment"},
    {"comment_not_text", [](QJsonObject &r) { r.insert(QStringLiteral("comment"), QJsonArray{1}); }, "comment"},
    {"background_short_colour", [](QJsonObject &r) { r.insert(QStringLiteral("background"), QStringLiteral("#FFF")); },
     "background"},
    {"picture_in_other_folder", [](QJsonObject &r) { r.insert(QStringLiteral("picture"), QStringLiteral("../x.png")); },
     "picture"},
    {"picture_absolute", [](QJsonObject &r) { r.insert(QStringLiteral("picture"), QStringLiteral("/etc/passwd")); },
     "picture"},
    {"picture_missing", [](QJsonObject &r) { r.insert(QStringLiteral("picture"), QStringLiteral("missing.png")); },
     "picture"},
    {"items_not_array", [](QJsonObject &r) { r.insert(QStringLiteral("items"), QJsonObject()); }, "items"},
    {"too_many_items", [](QJsonObject &r) {
         QJsonArray items = r.value(QStringLiteral("items")).toArray();
         // Stops at kMaxItems + 1 entries, the smallest count that is refused. The added ones are
         // copies of a valid item, so the count is the only rule broken, and the place is the
         // array and not an entry.
         while (items.size() <= helperlib::ticketlimits::kMaxItems)
             items.append(items.at(kFixedText));
         r.insert(QStringLiteral("items"), items);
     }, "items"},
    {"item_not_object", [](QJsonObject &r) {
         QJsonArray items = r.value(QStringLiteral("items")).toArray();
         items.replace(kFixedText, 7);
         r.insert(QStringLiteral("items"), items);
     }, "items[3]"},
    {"item_without_type", [](QJsonObject &r) {
         QJsonArray items = r.value(QStringLiteral("items")).toArray();
         QJsonObject item = items.at(kFixedText).toObject();
         // setItem() cannot remove a key, so the item is copied, changed and written back through
         // both levels here.
         item.remove(QStringLiteral("type"));
         items.replace(kFixedText, item);
         r.insert(QStringLiteral("items"), items);
     }, "items[3].type"},
    {"item_unknown_type", [](QJsonObject &r) { setItem(r, kFixedText, "type", QStringLiteral("script")); },
     "items[3].type"},
    {"item_key_of_other_kind", [](QJsonObject &r) { setItem(r, kFixedText, "digits", 2); }, "items[3].digits"},
    {"text_empty", [](QJsonObject &r) { setItem(r, kFixedText, "text", QString()); }, "items[3].text"},
    {"text_too_long", [](QJsonObject &r) { setItem(r, kFixedText, "text", QString(65, QLatin1Char('a'))); },
     "items[3].text"},
    {"x_outside_ticket", [](QJsonObject &r) { setItem(r, kFixedText, "x", 320); }, "items[3].x"},
    {"y_negative", [](QJsonObject &r) { setItem(r, kFixedText, "y", -1); }, "items[3].y"},
    {"box_overhangs", [](QJsonObject &r) { setItem(r, kFixedText, "x", 300); }, "items[3]"},
    {"colour_name", [](QJsonObject &r) { setItem(r, kFixedText, "color", QStringLiteral("red")); }, "items[3].color"},
    {"unknown_font", [](QJsonObject &r) { setItem(r, kFixedText, "font", QStringLiteral("comic")); }, "items[3].font"},
    {"size_over_limit", [](QJsonObject &r) { setItem(r, kFixedText, "size", 201); }, "items[3].size"},
    {"bold_as_text", [](QJsonObject &r) { setItem(r, kFixedText, "bold", QStringLiteral("yes")); }, "items[3].bold"},
    {"unknown_align", [](QJsonObject &r) { setItem(r, kFixedText, "align", QStringLiteral("justify")); },
     "items[3].align"},
    {"digits_ten", [](QJsonObject &r) { setItem(r, kRouteNo, "digits", 10); }, "items[8].digits"},
    {"box_line_too_wide", [](QJsonObject &r) { setItem(r, kRedBox, "lineWidth", 21); }, "items[1].lineWidth"},
    {"box_fill_colour", [](QJsonObject &r) { setItem(r, kRedBox, "fill", 0xFF0000); }, "items[1].fill"},
    {"line_end_outside", [](QJsonObject &r) { setItem(r, kLine, "x2", 321); }, "items[2].x2"},
    {"line_width_zero", [](QJsonObject &r) { setItem(r, kLine, "lineWidth", 0); }, "items[2].lineWidth"},
    {"unknown_symbology", [](QJsonObject &r) { setItem(r, kCode128, "symbology", QStringLiteral("pdf417")); },
     "items[11].symbology"},
    {"unknown_field", [](QJsonObject &r) { setItem(r, kCode128, "data", QStringLiteral("{route}{fare}")); },
     "items[11].data"},
    {"unclosed_field", [](QJsonObject &r) { setItem(r, kCode128, "data", QStringLiteral("{route")); },
     "items[11].data"},
    {"field_width_zero", [](QJsonObject &r) { setItem(r, kCode128, "data", QStringLiteral("{route:0}")); },
     "items[11].data"},
    {"data_not_ascii", [](QJsonObject &r) { setItem(r, kCode128, "data", QStringLiteral("券{route}")); },
     "items[11].data"},
    {"data_too_long", [](QJsonObject &r) { setItem(r, kCode128, "data", QString(65, QLatin1Char('1'))); },
     "items[11].data"},
    {"data_symbology_refuses", [](QJsonObject &r) {
         // ITF encodes digits only, so the letters cannot be drawn. The data follows the field
         // syntax and is plain ASCII, which leaves the symbology itself as the cause of the
         // refusal.
         setItem(r, kCode128, "symbology", QStringLiteral("itf"));
         setItem(r, kCode128, "data", QStringLiteral("AB{route}"));
     }, "items[11].data"},
    {"codabar_without_start", [](QJsonObject &r) {
         // A Codabar symbol begins and ends with one of the letters A to D, and the route number
         // alone supplies neither.
         setItem(r, kCode128, "symbology", QStringLiteral("codabar"));
         setItem(r, kCode128, "data", QStringLiteral("{route}"));
     }, "items[11].data"},
    {"bars_wider_than_box", [](QJsonObject &r) { setItem(r, kCode128, "width", 40); }, "items[11]"},
    {"qr_larger_than_box", [](QJsonObject &r) {
         // A QR code has at least 21 modules on a side, so a box of 16 by 16 cannot give each
         // module a whole unit. Neither width nor height is wrong alone, so the item is reported.
         setItem(r, kQr, "width", 16);
         setItem(r, kQr, "height", 16);
     }, "items[12]"},
};

// The last argument names each test after its case instead of a running number, so one case can be
// picked with a filter such as *width_zero.
INSTANTIATE_TEST_SUITE_P(EachRule, BrokenPlugin, testing::ValuesIn(kBrokenCases),
                         [](const testing::TestParamInfo<BrokenCase> &c) { return std::string(c.param.name); });

TEST(TicketPluginReader, EveryBrokenRuleIsReportedNotOnlyTheFirst)
{
    // Breaks one rule in each of three parts: the info values, an item and the top-level keys. A
    // parser that gave up after the first problem, or after the first faulty part, would miss at
    // least one of them.
    QJsonObject root = testPlugin();
    setInfo(root, "PrevWidth", 0);
    setItem(root, kFixedText, "color", QStringLiteral("red"));
    root.insert(QStringLiteral("script"), 1);
    const PluginReadResult result = parse(root);
    EXPECT_TRUE(hasProblemAt(result, QStringLiteral("info.PrevWidth"))) << places(result);
    EXPECT_TRUE(hasProblemAt(result, QStringLiteral("items[3].color"))) << places(result);
    EXPECT_TRUE(hasProblemAt(result, QStringLiteral("script"))) << places(result);
    // Fixes the form of the joined text as well: the place, a colon and a space, then the message.
    EXPECT_THAT(result.reason().toStdString(), HasSubstr("items[3].color: "));
}

TEST(TicketPluginReader, AByteOrderMarkIsAccepted)
{
    // The three bytes are the UTF-8 byte order mark. They are not part of JSON, so they have to be
    // skipped before the text is parsed.
    const PluginReadResult result = parseTicketPlugin("\xEF\xBB\xBF" + testPluginBytes(), {});
    EXPECT_TRUE(result.plugin) << places(result);
}

// Input given as bytes, for what a QJsonObject cannot express: broken syntax, wrong encoding, a
// wrong top level or too much data. place is compared as a beginning and message as a part, so an
// empty place accepts any.
struct RawCase {
    const char *name;
    QByteArray bytes;
    const char *place;
    const char *message;
};

void PrintTo(const RawCase &c, std::ostream *os)
{
    *os << c.name;
}

class RawPlugin : public testing::TestWithParam<RawCase> {};

TEST_P(RawPlugin, IsRefusedBeforeAnyValueIsRead)
{
    const PluginReadResult result = parseTicketPlugin(GetParam().bytes, {});
    EXPECT_FALSE(result.plugin);
    // Exactly one problem is expected, since nothing after this failure can be judged. It is an
    // ASSERT because front() on an empty list is undefined.
    ASSERT_EQ(result.problems.size(), 1u) << places(result);
    EXPECT_THAT(result.problems.front().place.toStdString(), testing::StartsWith(GetParam().place));
    EXPECT_THAT(result.problems.front().message.toStdString(), HasSubstr(GetParam().message));
}

// The syntax error lacks the colon after "version" on the third line, and the expected beginning
// leaves the column open. In the encoding case 0x82 is a UTF-8 continuation byte with no lead byte
// before it. The size case is one byte over the limit, and 5000 open brackets must end in a
// reported error rather than exhaust the stack.
const RawCase kRawCases[] = {
    {"empty", QByteArray(), "1 行 1 桁目", "JSON"},
    {"syntax_error_with_line", QByteArray("{\n  \"format\": 1,\n  \"version\" 1\n}"), "3 行 ", "JSON"},
    {"not_utf8", QByteArray("{\"comment\": \"\x82\xA0\"}"), "", "UTF-8"},
    {"top_level_array", QByteArray("[1, 2]"), "", "オブジェクト"},
    {"too_large", QByteArray(helperlib::ticketlimits::kMaxFileBytes + 1, ' '), "", "大きすぎます"},
    {"deep_nesting", QByteArray(5000, '['), "1 行", "JSON"},
};

INSTANTIATE_TEST_SUITE_P(EachRule, RawPlugin, testing::ValuesIn(kRawCases),
                         [](const testing::TestParamInfo<RawCase> &c) { return std::string(c.param.name); });

TEST(TicketPluginReader, AFileThatIsNoneIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An empty path, a missing file and a folder all have to come back as a result without a
    // plugin.
    EXPECT_FALSE(readTicketPlugin(QString()).plugin);
    EXPECT_FALSE(readTicketPlugin(dir.filePath(QStringLiteral("missing.4SP"))).plugin);
    EXPECT_FALSE(readTicketPlugin(dir.path()).plugin) << "a folder";
    QFile big(dir.filePath(QStringLiteral("big.4SP")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Well over the limit, where the raw case is one byte over, and this time read from disk. The
    // message must contain the number checked below.
    big.write(QByteArray(4 * helperlib::ticketlimits::kMaxFileBytes, ' '));
    // Closing flushes the buffered bytes; without it the reader could see a shorter file.
    big.close();
    const PluginReadResult result = readTicketPlugin(big.fileName());
    EXPECT_FALSE(result.plugin);
    EXPECT_THAT(result.reason().toStdString(), HasSubstr("262144"));
}

// Each reads its cause rather than "not there".
TEST(TicketPluginReader, WhatIsNoFileSaysWhatItIs)
{
    QTemporaryDir dir;
    // A plain open of a FIFO for reading waits until something opens it for writing, which this
    // test never does. The reader has to recognise the FIFO without such a wait, or the test
    // hangs.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.4SP"))).constData(), 0600), 0);
    // A link that points to itself. Creating it works because a link's target need not exist, but
    // following it never reaches a file.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("loop.4SP")), dir.filePath(QStringLiteral("loop.4SP"))));
    const struct {
        QString path;
        const char *reason;
    } cases[] = {
        {dir.path(), "フォルダーです"},
        {dir.filePath(QStringLiteral("fifo.4SP")), "FIFO"},
        {dir.filePath(QStringLiteral("loop.4SP")), "循環"},
        {dir.filePath(QStringLiteral("missing.4SP")), "ファイルがありません"},
    };
    for (const auto &c : cases) {
        // Adds the path to any failure inside the loop, as the checks are the same lines for all
        // four cases.
        SCOPED_TRACE(c.path.toStdString());
        const PluginReadResult result = readTicketPlugin(c.path);
        EXPECT_FALSE(result.plugin);
        EXPECT_THAT(result.reason().toStdString(), HasSubstr(c.reason));
    }
}

// A plug-in with a picture next to it, written by the test.
class PicturePlugin : public testing::Test {
protected:
    // A fatal failure in SetUp() keeps the test body from running, so no test works with an
    // invalid folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Writes the test plug-in with the given picture name as p.4SP and reads it from disk, so the
    // picture is looked up next to a real file. The picture must be in place before the call. A
    // second call in the same test overwrites the file.
    PluginReadResult readWith(const QString &pictureName)
    {
        QJsonObject root = testPlugin();
        root.insert(QStringLiteral("picture"), pictureName);
        const QString path = dir_.filePath(QStringLiteral("p.4SP"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytesOf(root));
        // The file must be closed before it is read, or part of the JSON could still be in the
        // buffer.
        file.close();
        return readTicketPlugin(path);
    }

    QString pathOf(const char *name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // GoogleTest creates a new fixture for each test and QTemporaryDir deletes its folder when
    // destroyed, so pictures and links do not carry over between tests.
    QTemporaryDir dir_;
};

TEST_F(PicturePlugin, APictureNextToThePluginIsRead)
{
    // A tenth of the ticket's width, so a picture drawn without stretching would cover only a
    // small corner of it.
    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    ASSERT_TRUE(picture.save(pathOf("bg.png")));
    const PluginReadResult result = readWith(QStringLiteral("bg.png"));
    ASSERT_TRUE(result.plugin) << places(result);
    EXPECT_EQ(result.plugin->picture.size(), QSize(32, 16));

    // Stretched over the ticket, under the items.
    QImage ticket(320, 210, QImage::Format_RGB32);
    QPainter painter(&ticket);
    helperlib::drawTicket(painter, *result.plugin, {});
    // Ends painting before the pixels are read from the image.
    painter.end();
    // Far outside 32 by 16, so green here proves the stretching: the point corresponds to x = 250
    // * 32 / 320 = 25 and y = 105 * 16 / 210 = 8 in the picture.
    EXPECT_EQ(ticket.pixel(250, 105), qRgb(0, 128, 0));
    // Red at a point that the stretched picture also covers, so an item was painted after it.
    EXPECT_EQ(ticket.pixel(300, 18), qRgb(255, 0, 0));
}

// A picture name that is a symbolic link is followed only inside the
// plug-in's folder: a link to a file elsewhere is refused before it is
// opened, whatever it holds.
TEST_F(PicturePlugin, ALinkToAFileOutsideTheFolderIsRefused)
{
    QTemporaryDir elsewhere;
    QImage picture(32, 16, QImage::Format_RGB32);
    // The same image is saved in both folders, so the two links differ only in where they lead.
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(elsewhere.filePath(QStringLiteral("outside.png"))));
    ASSERT_TRUE(picture.save(pathOf("inside.png")));
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("outside.png")), pathOf("out-link.png")));
    ASSERT_TRUE(QFile::link(pathOf("inside.png"), pathOf("in-link.png")));

    // The name itself has no folder part and looks like a neighbouring file; only resolving the
    // link shows that it leaves the folder. The message is checked too, so a refusal for another
    // reason does not pass.
    const PluginReadResult outside = readWith(QStringLiteral("out-link.png"));
    EXPECT_FALSE(outside.plugin);
    EXPECT_TRUE(hasProblemAt(outside, QStringLiteral("picture"))) << places(outside);
    EXPECT_THAT(outside.reason().toStdString(), HasSubstr("フォルダーの外"));

    // The counterpart: links are not refused as such. The size shows that the picture behind the
    // link was really loaded.
    const PluginReadResult inside = readWith(QStringLiteral("in-link.png"));
    ASSERT_TRUE(inside.plugin) << places(inside);
    EXPECT_EQ(inside.plugin->picture.size(), QSize(32, 16));
}

TEST_F(PicturePlugin, APictureOverTheLimitsIsRefused)
{
    // One pixel too wide and only one high, so the side limit is broken while the file stays
    // small.
    QImage wide(helperlib::ticketlimits::kMaxPictureSide + 1, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    ASSERT_TRUE(wide.save(pathOf("wide.png")));
    QFile heavy(pathOf("heavy.png"));
    ASSERT_TRUE(heavy.open(QIODevice::WriteOnly));
    // One byte over the size limit for picture files.
    heavy.write(QByteArray(helperlib::ticketlimits::kMaxPictureBytes + 1, 'x'));
    heavy.close();
    QFile text(pathOf("text.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // Has the extension of a picture but no image data, so it passes both limits and can only fail
    // when it is decoded.
    text.write("not a picture");
    text.close();
    // All three causes are expected at the same place, "picture". The name in the messages tells
    // which file failed, and EXPECT lets the others still run.
    for (const char *name : {"wide.png", "heavy.png", "text.png"}) {
        const PluginReadResult result = readWith(QString::fromLatin1(name));
        EXPECT_FALSE(result.plugin) << name;
        EXPECT_TRUE(hasProblemAt(result, QStringLiteral("picture"))) << name << ": " << places(result);
    }
}

} // namespace
