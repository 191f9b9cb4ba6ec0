// English stop names on the board: a route's names file beside its route
// file gives the line a second language when the option is on.
#include "console/panel_fixture.h"

#include "fare/route_names.h"

#include <QFile>

namespace console::testing {
namespace {

using controls::NameLanguage;
using namespace std::chrono_literals;

class PanelEnglishTest : public PanelTest {
protected:
    PanelEnglishTest()
    {
        board.stopNameLine()->setScrollClock([this] { return now; });
        writeRoute(3, 3);
    }
    void writeNames(const QByteArray &bytes)
    {
        QFile file(path(fare::routeNamesFileName(3)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void enable(bool on)
    {
        model.setEnglishNames({on, 5, QStringLiteral("Next: ")});
    }
    // The line after the switching time: the language it then shows.
    NameLanguage afterHold()
    {
        now += 5s;
        board.stopNameLine()->advanceScroll();
        return board.stopNameLine()->shownLanguage();
    }
    // What the line shows for an English name drawn by a line of its own.
    QImage englishStrip(const QString &prefix, const QString &name)
    {
        controls::ChimeiCtl_DX reference;
        reference.applyStored(board.stopNameLine()->properties());
        reference.SetChimei(QStringLiteral("x"));
        reference.setEnglishName(prefix, name, 1ms);
        reference.setScrollClock([] { return controls::ScrollTime(1h); });
        reference.advanceScroll();
        return reference.strip();
    }
    controls::ScrollTime now{0};
};

TEST_F(PanelEnglishTest, TheNamesFileGivesEachStopItsEnglishNameByTurns)
{
    writeNames("\xEF\xBB\xBFrow,en\r\n1,Stop One\r\n2,Stop Two\r\n");
    enable(true);
    resetByKeypad(QStringLiteral("3"), QStringLiteral("1"));
    ASSERT_EQ(row(), 1);
    EXPECT_EQ(board.stopNameLine()->shownLanguage(), NameLanguage::Japanese);
    ASSERT_EQ(afterHold(), NameLanguage::English);
    // The first stop is not announced as the next one, in English either.
    EXPECT_EQ(board.stopNameLine()->strip(), englishStrip(QString(), QStringLiteral("Stop One")));

    click(QStringLiteral("Command2_1"));
    ASSERT_EQ(row(), 2);
    EXPECT_EQ(board.stopNameLine()->shownLanguage(), NameLanguage::Japanese);
    ASSERT_EQ(afterHold(), NameLanguage::English);
    EXPECT_EQ(board.stopNameLine()->strip(), englishStrip(QStringLiteral("Next: "), QStringLiteral("Stop Two")));

    // A stop without an English name shows its Japanese name alone.
    click(QStringLiteral("Command2_1"));
    ASSERT_EQ(row(), 3);
    EXPECT_EQ(afterHold(), NameLanguage::Japanese);
    EXPECT_EQ(board.stopNameLine()->strip(), nameStrip(QStringLiteral("停留所3"), board.stopNameLine()->TsugiwaMode()));
}

TEST_F(PanelEnglishTest, WithTheOptionOffOrWithoutTheFileTheLineStaysJapanese)
{
    writeNames("row,en\n1,Stop One\n");
    enable(false);
    resetByKeypad(QStringLiteral("3"), QStringLiteral("1"));
    EXPECT_EQ(afterHold(), NameLanguage::Japanese);

    QFile::remove(path(fare::routeNamesFileName(3)));
    enable(true);
    resetByKeypad(QStringLiteral("3"), QStringLiteral("1"));
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(afterHold(), NameLanguage::Japanese);
}

TEST_F(PanelEnglishTest, ADamagedNamesFileNeverStopsTheRoute)
{
    writeNames("row,en\nnine,Bad\n2,Stop Two\n2,Again\n400,Far\n");
    enable(true);
    resetByKeypad(QStringLiteral("3"), QStringLiteral("2"));
    ASSERT_EQ(row(), 2);
    EXPECT_EQ(panel.routeState().RowCount, 3);
    EXPECT_EQ(afterHold(), NameLanguage::English);
}

} // namespace
} // namespace console::testing
