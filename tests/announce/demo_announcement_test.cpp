// The demo announcement files against the demo routes they belong to, as
// the build leaves them next to the route files.
#include "announce/announcement_file.h"
#include "fare/route_load.h"
#include "helperlib/cp932.h"

#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

using namespace announce;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stop names the voice's dictionary reads wrongly, and how the texts
// write them instead (かもめ橋 would be read かもめきょう).
QString spokenName(const QString &name)
{
    static const QHash<QString, QString> respelled{
        {QStringLiteral("かもめ橋"), QStringLiteral("かもめばし")},
        {QStringLiteral("新田"), QStringLiteral("しんでん")},
        {QStringLiteral("岬口"), QStringLiteral("みさきぐち")},
        {QStringLiteral("灯台下"), QStringLiteral("灯台した")},
        {QStringLiteral("つばき坂上"), QStringLiteral("つばき坂うえ")},
    };
    return respelled.value(name, name);
}

} // namespace

TEST(DemoAnnouncements, AnnounceEveryStopAfterTheFirstWithItsNotes)
{
    const QString built = qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/demo/");
    const QString source = qEnvironmentVariable("MIRUNE_SOURCE_DIR") + QStringLiteral("/data/demo/");
    for (int route : {1, 2}) {
        const QString name = announcementFileName(route);
        const QByteArray bytes = readAll(built + name);
        EXPECT_EQ(bytes, readAll(source + name)) << route;
        EXPECT_EQ(helperlib::toCp932(helperlib::fromCp932(bytes)), bytes) << route;
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << route;

        fare::FareTable table;
        fare::RouteState state;
        ASSERT_TRUE(fare::LoadRouteFile(table, state, built, QString::number(route), 1).loaded());
        const auto rows = parseAnnouncementFile(bytes);
        ASSERT_TRUE(rows) << route;
        ASSERT_EQ(int(rows->size()), state.RowCount - 1) << route;
        for (int n = 1; n <= int(rows->size()); ++n) {
            const TapeRow &row = (*rows)[std::size_t(n - 1)];
            const qint16 mark = table.row(n + 1).Columns[70]; // column 71: 1 transfer, 2 hospital, 3 terminus
            EXPECT_EQ(row.Step, 1) << route << "/" << n;
            EXPECT_EQ(row.Flag, 1) << route << "/" << n;
            const bool last = n == int(rows->size());
            // Record n announces stop n + 1, by the name the board shows.
            const QString stop = spokenName(table.row(n + 1).Chimei);
            const QString opening = last ? QStringLiteral("次は、終点、") : QStringLiteral("次は、");
            EXPECT_TRUE(row.Text.startsWith(opening + stop + QStringLiteral("です。"))) << route << "/" << n;
            EXPECT_EQ(row.Text.contains(QStringLiteral("乗り換えの方は")), mark == 1) << route << "/" << n;
            EXPECT_EQ(row.Text.contains(QStringLiteral("病院へお越しの方は")), mark == 2) << route << "/" << n;
            // お降り would be read おふり.
            EXPECT_FALSE(row.Text.contains(QStringLiteral("お降り"))) << route << "/" << n;
        }
    }
}
