// What a row shows: fares from the start position on, late-night doubling,
// information digits and their order, the date texts, the preview request
// and the prefix rule of the first row.
#include "fare/display_data.h"
#include "fare/display_options.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>

namespace {

using namespace fare;
using ::testing::ElementsAre;

// The value each panel ends with (a later write wins), by panel number.
std::map<int, QVariant> shown(const DisplayData &data)
{
    std::map<int, QVariant> panels;
    for (const PanelWrite &write : data.writes)
        panels[write.panel] = write.value;
    return panels;
}

// Column c of row r holds 100 * r + c, so within panels 1 to 70 a value names its row and panel:
// 270 is row 2, panel 70. Ticket numbers are 10 + r. GoogleTest builds a new fixture object per
// test, so changes to the table, route or options do not carry over.
class DisplayDataTest : public ::testing::Test {
protected:
    DisplayDataTest()
    {
        for (int r = 1; r <= 3; ++r) {
            FareRow row;
            row.Chimei = QStringLiteral("停留所%1").arg(r);
            row.SeiriNo = static_cast<qint16>(10 + r);
            for (int c = 1; c <= kFareColumns; ++c)
                row.Columns[std::size_t(c - 1)] = static_cast<qint16>(100 * r + c);
            table.SetFareRow(r, row);
        }
        route.RouteDigits = QStringLiteral("00012");
        route.StartPos = 1;
        route.RowCount = 3;
        context.now = QDateTime(QDate(2008, 1, 14), QTime(7, 5, 9));
    }

    void setColumn(int r, int c, qint16 value)
    {
        // Reads the whole row, changes one element and stores it back, so the name, ticket number
        // and other columns stay as the constructor set them.
        FareRow row = table.row(r);
        row.Columns[std::size_t(c - 1)] = value;
        table.SetFareRow(r, row);
    }

    // Computes afresh from the fixture's current fields, so a test may change an option between
    // two calls and compare the results.
    DisplayData show(int n) { return computeDisplay(table, n, route, options, context); }

    FareTable table;
    RouteState route;
    DisplayOptions options;
    DisplayContext context;
};

TEST_F(DisplayDataTest, FaresFromTheStartPositionOn)
{
    struct Case {
        qint16 startPos;
        std::size_t writes;
        std::optional<int> firstPanel;
    };
    // With 70 fare panels, a start of s gives 71 - s writes: 70 for start 1, 66 for start 5, one
    // for start 70. Start 75 lies past the last panel and gives none.
    for (const Case &c : {Case{1, 70, 1}, Case{5, 66, 5}, Case{70, 1, 70}, Case{75, 0, std::nullopt}}) {
        route.StartPos = c.startPos;
        const DisplayData data = show(2);
        ASSERT_EQ(data.writes.size(), c.writes) << "start " << c.startPos;
        // front() and back() are undefined on an empty vector, so the start 75 case must not reach
        // them.
        if (c.firstPanel) {
            EXPECT_EQ(data.writes.front().panel, *c.firstPanel);
            EXPECT_EQ(data.writes.front().value.toInt(), 200 + *c.firstPanel);
            EXPECT_EQ(data.writes.back().panel, 70);
            EXPECT_EQ(data.writes.back().value.toInt(), 270);
        }
    }
}

TEST_F(DisplayDataTest, StartBeyondTheFaresStillShowsInformationDigits)
{
    // No fare is written from 75 on, so the ticket number of row 2 (10 + 2 = 12) must be the sole
    // write.
    route.StartPos = 75;
    options.seiriNo = {true, 4};
    const DisplayData data = show(2);
    ASSERT_THAT(data.writes, ElementsAre(PanelWrite{4, QVariant(12)}));
}

TEST_F(DisplayDataTest, LateNightDoublesEveryFareButMinusOne)
{
    setColumn(2, 1, 230);
    setColumn(2, 2, -1);
    setColumn(2, 3, 0);
    context.lateNight = true;
    // at() throws for a panel that got no write, so a missing panel fails the test instead of
    // reading as zero.
    const auto late = shown(show(2));
    EXPECT_EQ(late.at(1).toInt(), 460);
    EXPECT_EQ(late.at(2).toInt(), -1);
    EXPECT_EQ(late.at(3).toInt(), 0);
    context.lateNight = false;
    EXPECT_EQ(shown(show(2)).at(1).toInt(), 230);
}

TEST(LateNightFare, StopsAtTheEndsOfTheSixteenBitRange)
{
    struct Case {
        qint16 fare, doubled;
    };
    // 16383 doubles to 32766 and still fits, while 16384 would give 32768 and stops at 32767.
    // Below zero, -16384 reaches -32768 exactly and -16385 is held there. Doubling applies to
    // negative fares too (-2 gives -4), with -1 as the exception.
    for (const Case &c : {Case{16383, 32766}, Case{16384, 32767}, Case{20000, 32767}, Case{32767, 32767},
                          Case{-16384, -32768}, Case{-16385, -32768}, Case{-2, -4}, Case{-1, -1}, Case{0, 0}})
        EXPECT_EQ(lateNightFare(c.fare), c.doubled) << c.fare;
}

TEST_F(DisplayDataTest, StopOrderFromZeroOnPanelSeventyHidesItsFare)
{
    options.stopOrder = {true, 70};
    options.stopOrderFromZero = true;
    // Row 1 would show fare 170 on panel 70. The order digit is written after it, and even a zero
    // replaces the fare.
    EXPECT_EQ(shown(show(1)).at(70).toInt(), 0);
    EXPECT_EQ(shown(show(2)).at(70).toInt(), 1);
    options.stopOrderFromZero = false;
    EXPECT_EQ(shown(show(2)).at(70).toInt(), 2);
}

TEST_F(DisplayDataTest, InformationDigitsAreWrittenInOrderAndTheLaterWins)
{
    options.stopOrder = {true, 3};
    options.seiriNo = {true, 3};
    EXPECT_EQ(shown(show(2)).at(3).toInt(), 12);  // the ticket number, not the order 2

    options.routeNo = {true, 3};
    options.dataColumn = {true, 3};
    options.dataColumnNo = 72;
    // Doubling would turn the 272 in row 2, column 72 into 544. Column 72 has no fare panel of its
    // own, so the value can reach panel 3 through the data column alone.
    context.lateNight = true;
    // The data column comes last and is never doubled.
    EXPECT_EQ(shown(show(2)).at(3).toInt(), 272);
}

TEST_F(DisplayDataTest, RouteNumberDigitIsTheTextAsEntered)
{
    options.routeNo = {true, 10};
    const QVariant value = shown(show(2)).at(10);
    // The type matters as well as the text: a number would lose the leading zeros and show 12.
    EXPECT_EQ(value.typeId(), QMetaType::QString);
    EXPECT_EQ(value.toString(), QStringLiteral("00012"));
}

TEST_F(DisplayDataTest, DigitsOnNoPanelOrNoColumnAreLeftOut)
{
    // Starting past the last panel removes the fares, so a write that is left could come from the
    // digits alone. Panel 0 and column 0 both mean that nothing is selected, and they suppress the
    // digit although its show flag is on.
    route.StartPos = 75;
    options.stopOrder = {true, 0};    // the list had no entry chosen
    options.dataColumn = {true, 5};
    options.dataColumnNo = 0;
    EXPECT_TRUE(show(2).writes.empty());
}

TEST_F(DisplayDataTest, FirstRowIsNeverAnnouncedAsNext)
{
    options.tsugiwaMode = 1;
    const DisplayData first = show(1);
    EXPECT_EQ(first.chimei, QStringLiteral("停留所1"));
    // The first row forces the mode for the name to 0 but leaves the final mode as the option sets
    // it, so the two have to be checked apart.
    EXPECT_EQ(first.nameTsugiwaMode, 0);
    EXPECT_EQ(first.finalTsugiwaMode, 1);
    const DisplayData second = show(2);
    EXPECT_EQ(second.nameTsugiwaMode, 1);
    EXPECT_EQ(second.finalTsugiwaMode, 1);
}

TEST_F(DisplayDataTest, DateTextByDateMode)
{
    context.routeSetDate = QStringLiteral("12-31-2007");
    options.fixedDate = QStringLiteral("2000/02/29");
    struct Case {
        TicketDateMode mode;
        QString text;
    };
    // The three sources hold different dates, so a mix-up shows. EachPrint formats the clock of
    // the context as month-day-year, while the other two pass their stored text through; the fixed
    // text even keeps its own year/month/day form.
    for (const Case &c : {Case{TicketDateMode::EachPrint, QStringLiteral("01-14-2008")},
                          Case{TicketDateMode::AtRouteSet, QStringLiteral("12-31-2007")},
                          Case{TicketDateMode::Fixed, QStringLiteral("2000/02/29")}}) {
        options.dateMode = c.mode;
        options.usePreview = true;
        const DisplayData shown = show(2);
        // The assertion must stop the test here, because the next line dereferences the optional.
        ASSERT_TRUE(shown.preview);
        EXPECT_EQ(shown.preview->date, c.text);
    }
}

TEST_F(DisplayDataTest, PreviewRequestOnlyWhenThePreviewIsOn)
{
    EXPECT_FALSE(show(2).preview);
    options.usePreview = true;
    options.previewPluginPath = QStringLiteral("/plug/a.4SP");
    const DisplayData data = show(2);
    ASSERT_TRUE(data.preview);
    // Date and time come from the fixture's clock with zeros filled in: 7:05:09 becomes 07:05:09.
    const PreviewRequest expected{QStringLiteral("/plug/a.4SP"), QStringLiteral("停留所2"),
                                  QStringLiteral("01-14-2008"), QStringLiteral("07:05:09"), 12, 12, 2, -1};
    EXPECT_EQ(*data.preview, expected);
}

TEST(TicketTexts, FixedFormsWhateverTheLocale)
{
    // An Egyptian Arabic default can bring in other digit shapes, which the ticket texts must not
    // pick up. The default locale belongs to the whole process, hence the reset to C at the end.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_EQ(ticketDateText(QDate(2026, 3, 4)), QStringLiteral("03-04-2026"));
    EXPECT_EQ(ticketTimeText(QTime(23, 0, 1)), QStringLiteral("23:00:01"));
    QLocale::setDefault(QLocale::c());
}

TEST(DisplayOptionsFromSettings, ListEntriesBecomePanelsAndColumns)
{
    settings::Settings s;
    s.degitInfo.ShowStopOrder = settings::CheckOn;
    // List entries count from 0, panels and columns from 1: entry 69 is panel 70 and entry 71 is
    // column 72.
    s.degitInfo.StopOrderPanel = 69;
    s.degitInfo.DataColumnNo = 71;
    s.seiriPrevInfo.DateEachPrint = settings::NotChosen;
    s.seiriPrevInfo.DateAtRouteSet = settings::NotChosen;
    // Even the fixed-date button is cleared, so Fixed is shown to be the fallback and not a
    // reading of that button.
    s.seiriPrevInfo.DateFixed = settings::NotChosen;
    const DisplayOptions o = displayOptions(s);
    EXPECT_TRUE(o.stopOrder.show);
    EXPECT_EQ(o.stopOrder.panel, 70);
    EXPECT_EQ(o.dataColumnNo, 72);
    // Neither system-date button chosen: the fixed date.
    EXPECT_EQ(o.dateMode, TicketDateMode::Fixed);
    s.seiriPrevInfo.DateAtRouteSet = settings::Chosen;
    EXPECT_EQ(displayOptions(s).dateMode, TicketDateMode::AtRouteSet);
    EXPECT_EQ(routeSetDateText(displayOptions(s), QDate(2026, 12, 20)), QStringLiteral("12-20-2026"));
}

} // namespace
