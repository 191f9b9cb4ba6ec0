// The ticket preview of the operation panel drawn by a shipped plug-in at
// every display update, as the program wires it; the copy menu puts exactly
// the drawn ticket on the clipboard; a broken plug-in never stops the update.
#include "panel_fixture.h"

#include "app/ticket_preview.h"
#include "fare/display_data.h"
#include "support/barcode_reader.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QMenu>

namespace {

using namespace console::testing;

QString shipped(const char *name)
{
    return qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/plugins/") + QString::fromLatin1(name);
}

class PanelPreview : public PanelTest {
protected:
    PanelPreview()
    {
        panel.setPreviewDrawer([this](QImage &image, const fare::PreviewRequest &request) {
            requests.push_back(request);
            app::drawTicketPreview(image, request);
        });
        writeRoute(12, 4);
        model.setValue(QStringLiteral("UseSeiriPrev"), 1);
    }

    // The plug-in chosen as page 5 does: its path, its preview size and its
    // company list.
    void usePlugin(const char *name, QSize size)
    {
        model.setValue(QStringLiteral("SeiriPlgPath"), shipped(name));
        panel.previewBox()->setTicketSize(size);
    }

    QImage preview() { return panel.previewBox()->image(); }

    std::vector<fare::PreviewRequest> requests;
};

TEST_F(PanelPreview, EveryUpdateDrawsTheTicketOfTheCurrentStop)
{
    usePlugin("seiriken_barcode.4SP", QSize(220, 116));
    resetByKeypad(QStringLiteral("00012"), QStringLiteral("2"));
    EXPECT_THAT(testsupport::decodeBarcodes(preview()), ::testing::ElementsAre(QStringLiteral("CODE-128:0001200202")));
    click(QStringLiteral("Command2_1"));
    EXPECT_THAT(testsupport::decodeBarcodes(preview()), ::testing::ElementsAre(QStringLiteral("CODE-128:0001200303")));
    EXPECT_EQ(preview().pixelColor(0, 0), QColor(Qt::black)) << "the ticket's border";
}

// The box is cleared at every update; one that is white already is left
// alone, but a drawn ticket never stays once the preview is off.
TEST_F(PanelPreview, TurnedOffTheNextUpdateLeavesTheBoxWhite)
{
    usePlugin("seiriken_barcode.4SP", QSize(220, 116));
    resetByKeypad(QStringLiteral("00012"), QStringLiteral("2"));
    model.setValue(QStringLiteral("UseSeiriPrev"), 0);
    click(QStringLiteral("Command2_1"));
    click(QStringLiteral("Command2_1"));
    const QImage cleared = preview();
    ASSERT_EQ(cleared.size(), QSize(220, 116));
    int drawn = 0;
    for (int y = 0; y < cleared.height(); ++y)
        for (int x = 0; x < cleared.width(); ++x)
            drawn += cleared.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_EQ(drawn, 0);
}

TEST_F(PanelPreview, TheCopyIsExactlyTheDrawnTicket)
{
    usePlugin("seiriken_barcode.4SP", QSize(220, 116));
    resetByKeypad(QStringLiteral("00012"), QStringLiteral("3"));
    auto *menu = ctl<QMenu>(QStringLiteral("MnuHide"));
    QTest::mousePress(panel.previewBox(), Qt::RightButton, {}, QPoint(10, 10));
    ASSERT_TRUE(menu->isVisible());
    menu->findChild<QAction *>(QStringLiteral("MnuHideCopy"))->trigger();
    menu->hide();
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(220, 116));
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), preview().convertToFormat(QImage::Format_RGB32));
    EXPECT_THAT(testsupport::decodeBarcodes(copied), ::testing::ElementsAre(QStringLiteral("CODE-128:0001200303")));
}

TEST_F(PanelPreview, ATicketLargerThanThePreviewShowsWholeScaledDownAndIsCopiedFullSize)
{
    usePlugin("seiriken_test.4SP", QSize(320, 210));
    click(QStringLiteral("Check4"));
    resetByKeypad(QStringLiteral("00012"), QStringLiteral("2"));
    console::PreviewBox *box = panel.previewBox();
    // 320 x 210 into the room of 225 x 118, its shape kept.
    EXPECT_EQ(box->size(), QSize(179, 118));
    EXPECT_LE(box->geometry().right(), panel.width() - 1);
    EXPECT_LT(box->geometry().bottom(), ctl<QWidget>(QStringLiteral("Combo1"))->geometry().top());
    // All of it is in view: the ticket's border on every side, the red mark
    // of its top-right corner and, at the bottom right, the pattern of its
    // QR code (the ticket's 240, 116, 72 x 72).
    const QImage shown = box->grab().toImage();
    for (QPoint edge : {QPoint(0, 59), QPoint(178, 59), QPoint(89, 0), QPoint(89, 117)})
        EXPECT_LT(qGray(shown.pixel(edge)), 128) << edge.x() << "," << edge.y();
    EXPECT_EQ(QColor(shown.pixel(167, 10)), QColor(Qt::red));
    int dark = 0, all = 0;
    for (int y = 67; y <= 103; ++y)
        for (int x = 136; x <= 172; ++x, ++all)
            dark += qGray(shown.pixel(x, y)) < 128;
    EXPECT_GT(dark, all / 4);
    EXPECT_LT(dark, all * 3 / 4);

    auto *menu = ctl<QMenu>(QStringLiteral("MnuHide"));
    QTest::mousePress(box, Qt::RightButton, {}, QPoint(10, 10));
    menu->findChild<QAction *>(QStringLiteral("MnuHideCopy"))->trigger();
    menu->hide();
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(320, 210));
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), preview().convertToFormat(QImage::Format_RGB32));
    EXPECT_THAT(testsupport::decodeBarcodes(copied), ::testing::Contains(QStringLiteral("QR-Code:R12S2T2")));
}

TEST(ShownTicketSize, LargerTicketsShrinkToTheRoomKeepingTheirShape)
{
    const QSize room(225, 118);
    const struct {
        QSize ticket, shown;
    } cases[] = {
        {{220, 116}, {220, 116}},   // fits: unchanged, never enlarged
        {{100, 50}, {100, 50}},
        {{320, 210}, {179, 118}},
        {{1024, 1024}, {118, 118}},
        {{900, 118}, {225, 29}},
        {{4000, 10}, {225, 1}},     // at least a pixel each way
    };
    for (const auto &c : cases)
        EXPECT_EQ(console::shownTicketSize(c.ticket, room), c.shown) << c.ticket.width() << "x" << c.ticket.height();
}

TEST_F(PanelPreview, TheChosenCompanyIsPassed)
{
    usePlugin("seiriken_test.4SP", QSize(320, 210));
    auto *companies = panel.companyList();
    companies->addItems({QStringLiteral("試験交通"), QStringLiteral("試験観光")});
    companies->setCurrentIndex(-1);
    resetByKeypad(QStringLiteral("00012"), QStringLiteral("1"));
    const QImage none = preview().copy(120, 6, 160, 20);
    companies->setCurrentIndex(1);
    click(QStringLiteral("Command2_1"));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].company, -1);
    EXPECT_EQ(requests[1].company, 1);
    EXPECT_NE(preview().copy(120, 6, 160, 20), none) << "the second company is printed";
}

TEST_F(PanelPreview, ABrokenPluginLeavesThePreviewBlankAndTheNameIsWritten)
{
    const QString broken = path(QStringLiteral("broken.4SP"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ \"format\": \"mirune-ticket-plugin\", \"items\": 3 }");
    file.close();
    model.setValue(QStringLiteral("SeiriPlgPath"), broken);
    resetByKeypad(QStringLiteral("00012"), QStringLiteral("2"));
    ASSERT_EQ(requests.size(), 1u) << "the plug-in was asked";
    EXPECT_EQ(board.stopNameLine()->strip(), nameStrip(QStringLiteral("停留所2")));
    const QImage blank = preview();
    EXPECT_EQ(blank.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(blank.pixelColor(blank.width() - 1, blank.height() - 1), QColor(Qt::white));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no message";
}

TEST_F(PanelPreview, TheDateOfTheLastResetVersusTheDateNow)
{
    usePlugin("seiriken_test.4SP", QSize(320, 210));
    model.setValue(QStringLiteral("DateFixed"), -1);
    model.setValue(QStringLiteral("FixedDate"), QStringLiteral("2008/01/05"));
    resetByKeypad(QStringLiteral("00012"), QStringLiteral("1"));
    // The reset kept the fixed text as its date; the kept date now prints
    // until the next reset, while the system-date mode prints today.
    model.setValue(QStringLiteral("DateAtRouteSet"), -1);
    click(QStringLiteral("Command2_1"));
    model.setValue(QStringLiteral("DateEachPrint"), -1);
    click(QStringLiteral("Command2_1"));
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].date, QStringLiteral("2008/01/05"));
    EXPECT_EQ(requests[1].date, QStringLiteral("2008/01/05"));
    EXPECT_EQ(requests[2].date, fare::ticketDateText(QDate::currentDate()));
}

} // namespace
