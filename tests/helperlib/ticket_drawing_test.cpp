// Drawing a ticket: pixels of chosen items of the test plug-in, the texts the
// fields become, and barcodes read back by zbarimg, so the bars carry the data.

#include "helperlib/ticket_barcode.h"
#include "helperlib/ticket_drawing.h"
#include "helperlib/ticket_plugin_bridge.h"
#include "helperlib/ticket_plugin_reader.h"
#include "support/barcode_reader.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using helperlib::TicketFields;

// This path and the next one start from environment variables that the test run must set; an unset
// variable reads as empty and leaves a path from the root that finds no plug-in.
QString testPluginPath()
{
    return qEnvironmentVariable("MIRUNE_SOURCE_DIR") + QStringLiteral("/data/plugins/seiriken_test.4SP");
}

QString shippedPlugin(const char *name)
{
    return qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/plugins/") + QString::fromLatin1(name);
}

TicketFields sampleFields()
{
    // The numbers are route 12, ticket 3, stop position 5 and company 1, which is the second
    // company since the index starts at 0.
    return {QStringLiteral("市役所前"), QStringLiteral("12-20-2026"), QStringLiteral("05:59:07"), 12, 3, 5, 1};
}

// Draws with the bridge onto a green canvas larger than the ticket, so what
// the drawing leaves alone shows too.
QImage draw(const QString &path, const TicketFields &f, QSize canvas = QSize(400, 260))
{
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(QColor(0, 255, 0));
    helperlib::Vel4_DrawSeiriken(path, &image, f.stopName, f.date, f.time, f.routeNo, f.ticketNo, f.stopPosition,
                                 f.company);
    return image;
}

// Number of pixels darker than mid grey in a rectangle: the ink of a text.
int inkIn(const QImage &image, const QRect &rect)
{
    // qGray weighs red, green and blue by 11, 16 and 5 out of 32, so the green canvas comes to 255
    // * 16 / 32 = 127 and counts as ink. A rectangle to be measured must therefore stay on the
    // ticket's paper.
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return ink;
}

// The leftmost and rightmost ink columns in a rectangle, or (-1, -1).
std::pair<int, int> inkColumns(const QImage &image, const QRect &rect)
{
    int first = -1, last = -1;
    // Tests one column at a time; first keeps the earliest column with ink while last moves on
    // with each further one.
    for (int x = rect.left(); x <= rect.right(); ++x) {
        if (inkIn(image, QRect(x, rect.top(), 1, rect.height())) > 0) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {first, last};
}

// Places of items of the test plug-in (data/plugins/seiriken_test.4SP).
const QRect kCompanyBox(120, 6, 160, 20);
// QRect::right() is left + width - 1, so this box ends at column 207 and the ticket number box
// below at 311.
const QRect kStopNameBox(8, 32, 200, 24);
const QRect kTicketNoBox(220, 36, 92, 60);
const QRect kCode128Box(8, 116, 220, 80);

TEST(TicketDrawing, FixedItemsLandOnTheirPixels)
{
    // The ticket covers 320 x 210 pixels, so (319, 209) is its last border pixel, while x 320 and
    // y 210 are the first to keep the canvas green. The red box spans columns 290 to 309, which
    // puts 289 just outside it.
    const QImage image = draw(testPluginPath(), sampleFields());
    EXPECT_EQ(image.pixel(300, 18), qRgb(255, 0, 0)) << "red box 290,8 20x20";
    EXPECT_EQ(image.pixel(289, 18), qRgb(255, 255, 255)) << "left of the red box";
    EXPECT_EQ(image.pixel(100, 60), qRgb(0, 0, 255)) << "blue line at y 60";
    EXPECT_EQ(image.pixel(100, 57), qRgb(255, 255, 255)) << "above the line";
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0)) << "border, 2 pixels";
    EXPECT_EQ(image.pixel(1, 100), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(319, 209), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(2, 100), qRgb(255, 255, 255)) << "paper inside the border";
    EXPECT_EQ(image.pixel(320, 100), qRgb(0, 255, 0)) << "right of the ticket is left alone";
    EXPECT_EQ(image.pixel(100, 210), qRgb(0, 255, 0)) << "below the ticket is left alone";
}

TEST(TicketDrawing, TextItemsFollowTheirFields)
{
    TicketFields fields = sampleFields();
    const QImage named = draw(testPluginPath(), fields);
    // Without a name the box must hold no ink at all, which proves that the ink counted in the
    // other image comes from the name.
    fields.stopName.clear();
    const QImage unnamed = draw(testPluginPath(), fields);
    EXPECT_GT(inkIn(named, kStopNameBox), 50);
    EXPECT_EQ(inkIn(unnamed, kStopNameBox), 0);

    // The ticket number is right-aligned in its box.
    const auto [first, last] = inkColumns(named, kTicketNoBox);
    // The last ink must lie at column 305 or later in a box that ends at 311; the slack allows for
    // the blank margin that a glyph has on its right side.
    EXPECT_GE(last, kTicketNoBox.right() - 6);
    EXPECT_GT(first, kTicketNoBox.left());
}

TEST(TicketDrawing, ALongStopNameIsCondensedIntoItsBox)
{
    TicketFields fields = sampleFields();
    fields.stopName = QStringLiteral("とても長い名前の停留所前北口ロータリー乗り場");
    const QImage image = draw(testPluginPath(), fields);
    // Looks at columns 2 to 217, wider than the box at 8 to 207, so text that spills over is
    // caught. It starts at 2 because the border fills columns 0 and 1 and would count as ink.
    const auto [first, last] = inkColumns(image, QRect(2, kStopNameBox.top(), 216, kStopNameBox.height()));
    EXPECT_LE(first, kStopNameBox.left() + 4);
    EXPECT_GE(last, kStopNameBox.right() - 12) << "fills the box";
    EXPECT_LE(last, kStopNameBox.right()) << "and stays in it";
}

TEST(TicketDrawing, TheChosenCompanyIsPrintedAndNoneMeansTheFirst)
{
    TicketFields fields = sampleFields();
    fields.company = 0;
    const QImage first = draw(testPluginPath(), fields);
    fields.company = 1;
    const QImage second = draw(testPluginPath(), fields);
    // Both -1 and 9 lie outside the plug-in's list of companies, and both must print the same as
    // index 0.
    fields.company = -1;
    const QImage none = draw(testPluginPath(), fields);
    fields.company = 9;
    const QImage beyond = draw(testPluginPath(), fields);
    EXPECT_NE(first.copy(kCompanyBox), second.copy(kCompanyBox));
    EXPECT_EQ(first.copy(kCompanyBox), none.copy(kCompanyBox));
    EXPECT_EQ(first.copy(kCompanyBox), beyond.copy(kCompanyBox));
    EXPECT_GT(inkIn(second, kCompanyBox), 30);
}

TEST(TicketDrawing, FieldsBecomeTheirTexts)
{
    const helperlib::PluginReadResult read = helperlib::readTicketPlugin(testPluginPath());
    ASSERT_TRUE(read.plugin);
    const helperlib::TicketPlugin &plugin = *read.plugin;
    // The item number is a position in the plug-in's items array, so reordering the items in
    // seiriken_test.4SP changes what the numbers below refer to.
    const auto text = [&](int item, const TicketFields &f) {
        return helperlib::ticketItemText(plugin.items.at(item), plugin, f).toStdString();
    };
    TicketFields f = sampleFields();
    EXPECT_EQ(text(6, f), "2026年12月20日") << "the system's mm-dd-yyyy";
    f.date = QStringLiteral("2008/01/05");
    EXPECT_EQ(text(6, f), "2008年1月5日") << "a fixed yyyy/mm/dd";
    f.date = QStringLiteral("someday");
    EXPECT_EQ(text(6, f), "someday") << "neither form: as it came";
    EXPECT_EQ(text(7, f), "05:59:07");
    EXPECT_EQ(text(8, f), "00012") << "route zero-padded to 5";
    EXPECT_EQ(text(9, f), "005");
    EXPECT_EQ(text(10, f), "03");
    // The minus sign does not count towards the two digits: -4 becomes "-04" and not "-4".
    f.ticketNo = -4;
    EXPECT_EQ(text(10, f), "-04");
    f.routeNo = 123456;
    EXPECT_EQ(text(8, f), "123456") << "wider than its digits: all of it";
}

TEST(TicketDrawing, TheBarsCarryTheFields)
{
    const QImage image = draw(testPluginPath(), sampleFields());
    // The bars join route 00012, stop 005 and ticket 03 into 0001200503, while the QR code holds
    // the same numbers without padding. The order in which the reader reports the two codes does
    // not matter.
    EXPECT_THAT(testsupport::decodeBarcodes(image), testing::UnorderedElementsAre(QStringLiteral("CODE-128:0001200503"),
                                                             QStringLiteral("QR-Code:R12S5T3")));
}

TEST(TicketDrawing, TheShippedBarcodePluginReadsBack)
{
    TicketFields fields = sampleFields();
    // The values fill their 5, 3 and 2 digits exactly, so 98765, 301 and 70 join to 9876530170 and
    // a swapped or shortened field would show.
    fields.routeNo = 98765;
    fields.stopPosition = 301;
    fields.ticketNo = 70;
    const QImage image = draw(shippedPlugin("seiriken_barcode.4SP"), fields);
    EXPECT_THAT(testsupport::decodeBarcodes(image), testing::ElementsAre(QStringLiteral("CODE-128:9876530170")));
}

TEST(TicketDrawing, DataTheSymbologyRefusesLeavesItsBoxBlank)
{
    QFile source(testPluginPath());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(source.readAll()).object();
    QJsonArray items = root.value(QStringLiteral("items")).toArray();
    // Item 11 is the barcode drawn in kCode128Box. The JSON values are copies, so the changed item
    // has to go back into the array and the array back into the root before the file is written.
    QJsonObject barcode = items.at(11).toObject();
    barcode.insert(QStringLiteral("symbology"), QStringLiteral("itf"));
    barcode.insert(QStringLiteral("data"), QStringLiteral("{route}"));
    items.replace(11, barcode);
    root.insert(QStringLiteral("items"), items);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("itf.4SP"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(root).toJson());
    // Closed before drawing, because the bridge opens the path itself and would miss bytes still
    // waiting in the buffer.
    file.close();

    TicketFields fields = sampleFields();
    EXPECT_GT(inkIn(draw(path, fields), kCode128Box), 1000) << "digits encode";
    fields.routeNo = -12;  // a minus sign has no bars in interleaved 2 of 5
    EXPECT_EQ(inkIn(draw(path, fields), kCode128Box), 0);
}

// libzint is opened at the first barcode; where it cannot be, every barcode
// is an error that names the library and the loader's reason.
TEST(TicketBarcode, WithoutItsLibraryABarcodeIsAnErrorThatSaysWhy)
{
    // Stands for a library that failed to load: no function table, and the loader's message as the
    // reason.
    const helperlib::ZintLibrary missing{nullptr, QStringLiteral("libzint.so.2.11: cannot open shared object file")};
    for (const auto symbology : {helperlib::BarcodeSymbology::Code128, helperlib::BarcodeSymbology::QrCode}) {
        const helperlib::EncodedBarcode none = helperlib::encodeBarcode(missing, symbology, "0001200503");
        EXPECT_TRUE(none.modules.isNull());
        EXPECT_TRUE(none.libraryMissing);
        EXPECT_TRUE(none.error.contains(QStringLiteral("libzint"))) << none.error.toStdString();
        EXPECT_TRUE(none.error.contains(missing.error)) << none.error.toStdString();

        // This overload takes no library argument and has to succeed right after the failure
        // above, so the test needs libzint installed.
        const helperlib::EncodedBarcode made = helperlib::encodeBarcode(symbology, "0001200503");
        EXPECT_FALSE(made.libraryMissing) << made.error.toStdString();
        EXPECT_FALSE(made.modules.isNull());
    }
    // Data the symbology refuses is the data's fault, not the library's.
    const helperlib::EncodedBarcode refused = helperlib::encodeBarcode(helperlib::BarcodeSymbology::Interleaved2of5, "-12");
    EXPECT_TRUE(refused.modules.isNull());
    EXPECT_FALSE(refused.libraryMissing);
}

TEST(TicketPluginBridge, ABrokenPluginDrawsAndChangesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.4SP"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Valid JSON with the format name but none of the other content, so the file is refused for
    // what it lacks and not for its syntax.
    file.write("{ \"format\": \"mirune-ticket-plugin\" }");
    file.close();

    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(QColor(0, 255, 0));
    // QImage shares its pixels until one copy is written to, so any drawing on image would leave
    // this copy as it was.
    const QImage before = image;
    EXPECT_EQ(helperlib::Vel4_DrawSeiriken(path, &image, QStringLiteral("x"), {}, {}, 1, 1, 1, -1), 0);
    EXPECT_EQ(image, before);

    helperlib::PlgInfo info;
    // A recognisable number that must survive the failed call, since info may be written only for
    // a valid plug-in.
    info.PrevWidth = 77;
    EXPECT_EQ(helperlib::Vel4_GetPlgInfo(path, info), 0);
    EXPECT_EQ(info.PrevWidth, 77);

    QPlainTextEdit notes(QStringLiteral("previous notes"));
    helperlib::Vel4_SetPlgComment(path, &notes);
    EXPECT_EQ(notes.toPlainText(), QStringLiteral("previous notes"));
    QComboBox companies;
    companies.addItem(QStringLiteral("previous"));
    helperlib::Vel4_SetCorpAddList(path, &companies);
    EXPECT_EQ(companies.count(), 1);
}

TEST(TicketPluginBridge, AValidPluginFillsTheInfoTheNotesAndTheCompanies)
{
    helperlib::PlgInfo info;
    EXPECT_NE(helperlib::Vel4_GetPlgInfo(testPluginPath(), info), 0);
    EXPECT_EQ(info.PrevWidth, 320);
    EXPECT_EQ(info.CorpSwitch, 2);

    QPlainTextEdit notes(QStringLiteral("previous notes"));
    helperlib::Vel4_SetPlgComment(testPluginPath(), &notes);
    EXPECT_TRUE(notes.toPlainText().startsWith(QStringLiteral("試験用の整理券です。")));

    // Filled twice, as a settings load after a choice does: the names once.
    QComboBox companies;
    // This entry has to be gone afterwards: two companies remain after two calls, so each call
    // empties the list before it fills it.
    companies.addItem(QStringLiteral("previous"));
    helperlib::Vel4_SetCorpAddList(testPluginPath(), &companies);
    helperlib::Vel4_SetCorpAddList(testPluginPath(), &companies);
    ASSERT_EQ(companies.count(), 2);
    EXPECT_EQ(companies.itemText(1), QStringLiteral("試験観光"));
    // QComboBox selects the first item by itself when an empty list gets one, so -1 holds only if
    // the selection is cleared after filling.
    EXPECT_EQ(companies.currentIndex(), -1) << "no company chosen yet";
}

// The plug-in read last is kept for as long as its file keeps its size and
// modification time; an edit that changes either shows at the next call.
TEST(TicketPluginBridge, APluginIsReadAgainOnlyWhenItsFileChanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("edited.4SP"));
    QFile shipped(testPluginPath());
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray original = shipped.readAll();
    ASSERT_TRUE(original.contains("\"PrevWidth\": 320"));
    const auto write = [&path](const QByteArray &bytes, const QDateTime &modified) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Flushed before the time is set; otherwise the write on closing would put the current
        // time over it.
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    const auto width = [&path] {
        helperlib::PlgInfo info;
        // -1 stands for a refused plug-in and cannot be mistaken for one of the widths used here.
        return helperlib::Vel4_GetPlgInfo(path, info) ? info.PrevWidth : -1;
    };
    // A fixed time, so the result depends neither on the clock nor on how finely the file system
    // records times.
    const QDateTime noon(QDate(2026, 12, 20), QTime(12, 0));
    write(original, noon);
    EXPECT_EQ(width(), 320);

    QByteArray sameSize = original;
    // Swaps one digit and keeps the length, so with the same time neither property tells the new
    // file from the old one and 320 is still reported. One second more is enough for 321 to
    // appear.
    sameSize.replace("\"PrevWidth\": 320", "\"PrevWidth\": 321");
    write(sameSize, noon);
    EXPECT_EQ(width(), 320) << "same size, same time: the plug-in read before";
    write(sameSize, noon.addSecs(1));
    EXPECT_EQ(width(), 321);

    QByteArray longer = original;
    // The extra space makes the file one byte longer while the time stays that of the previous
    // write, so here the size alone has to trigger the new reading.
    longer.replace("\"PrevWidth\": 320", "\"PrevWidth\":  322");
    write(longer, noon.addSecs(1));
    EXPECT_EQ(width(), 322);

    // The plug-in read before must not be handed out once its file has gone.
    QFile::remove(path);
    EXPECT_EQ(width(), -1) << "a file that is gone is no plug-in";
}

TEST(TicketPluginBridge, DrawsAtThePaintersOrigin)
{
    QImage image(400, 260, QImage::Format_RGB32);
    image.fill(QColor(0, 255, 0));
    QPainter painter(&image);
    // Drawing has to add to the painter's transform and not reset it: the left border moves from
    // column 0 to 40, and the red box pixel from (300, 18) to (340, 48).
    painter.translate(40, 30);
    const TicketFields f = sampleFields();
    EXPECT_EQ(helperlib::Vel4_DrawSeiriken(testPluginPath(), painter, f.stopName, f.date, f.time, f.routeNo, f.ticketNo,
                                           f.stopPosition, f.company),
              1);
    // The painter has to finish before the pixels of its image are read.
    painter.end();
    EXPECT_EQ(image.pixel(39, 100), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(40, 100), qRgb(0, 0, 0)) << "the border, moved by the painter";
    EXPECT_EQ(image.pixel(40 + 300, 30 + 18), qRgb(255, 0, 0));
}

} // namespace
