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
