// The demo announcement files against the demo routes they belong to, as
// the build leaves them next to the route files.
#include "announce/announcement_file.h"
#include "fare/route_load.h"
#include "helperlib/cp932.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace announce;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Kana, the prolonged-sound mark and Japanese punctuation only: no kanji,
// which espeak-ng's Japanese voice cannot read.
bool kanaOnly(const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool kana = (u >= 0x3041 && u <= 0x3096) || (u >= 0x30A1 && u <= 0x30FC);
        if (!kana && u != 0x3001 && u != 0x3002)
            return false;
    }
    return true;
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
            EXPECT_TRUE(kanaOnly(row.Text)) << route << "/" << n;
            EXPECT_TRUE(row.Text.startsWith(QStringLiteral("つぎは、"))) << route << "/" << n;
            EXPECT_EQ(row.Text.contains(QStringLiteral("のりかえ")), mark == 1) << route << "/" << n;
            EXPECT_EQ(row.Text.contains(QStringLiteral("びょういんへ")), mark == 2) << route << "/" << n;
            EXPECT_EQ(row.Text.startsWith(QStringLiteral("つぎは、しゅうてん、")), n == int(rows->size()))
                << route << "/" << n;
        }
    }
}
