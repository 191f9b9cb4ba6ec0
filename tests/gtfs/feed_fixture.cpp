/*
 * Builds the feeds that the import tests read. Committed fixtures are found from MIRUNE_SOURCE_DIR
 * in the environment, while copied and generated feeds go into a folder of the caller's
 * QTemporaryDir and vanish with it. Text passes as UTF-8 through the byte helpers of test_files.
 * Copying and packing take the *.txt files at the top of a folder and leave out the rest.
 */
#include "feed_fixture.h"

#include "temp_files.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

namespace gtfs_test {

QString smallFeedDir()
{
    return fixtureFeedDir(QStringLiteral("small"));
}

QString fixtureFeedDir(const QString &name)
{
    return qEnvironmentVariable("MIRUNE_SOURCE_DIR") + QStringLiteral("/tests/fixtures/gtfs/") + name;
}

QString sharedFeedDir(const QString &name)
{
    const QString dir = QDir::cleanPath(qEnvironmentVariable("MIRUNE_SOURCE_DIR") + QStringLiteral("/../shared/gtfs/") + name);
    // The folder counts as present when it holds stops.txt, so an empty or half-made folder gives
    // the same empty text as no folder.
    return QFileInfo(dir + QStringLiteral("/stops.txt")).isFile() ? dir : QString();
}

QString copySmallFeed(const QTemporaryDir &dir)
{
    const QString target = dir.filePath(QStringLiteral("feed"));
    QDir().mkpath(target);
    const QDir source(smallFeedDir());
    // QFile::copy does not overwrite, so a second copy into the same dir fails these checks.
    // EXPECT reports the file by name and lets the loop go on.
    for (const QString &name : source.entryList({QStringLiteral("*.txt")}, QDir::Files))
        EXPECT_TRUE(QFile::copy(source.filePath(name), target + u'/' + name)) << name.toStdString();
    return target;
}

void writeText(const QString &folder, const QString &fileName, const QString &text)
{
    test_files::writeBytes(folder + u'/' + fileName, text.toUtf8());
}

QString readText(const QString &folder, const QString &fileName)
{
    return QString::fromUtf8(test_files::readBytes(folder + u'/' + fileName));
}

void makeZip(const QString &folder, const QString &zipPath, const QString &prefix)
{
    int code = 0;
    // ZIP_TRUNCATE drops what an archive at this path held, so a test can pack twice under one
    // name.
    zip_t *zip = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // ASSERT leaves this function alone; the calling test carries on.
    ASSERT_NE(zip, nullptr);
    const QDir source(folder);
    for (const QString &name : source.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        const QByteArray path = QFile::encodeName(source.filePath(name));
        // libzip reads the file when the archive is closed, so the folder must stay in place until
        // zip_close. The 0 and -1 ask for the whole file.
        zip_source_t *file = zip_source_file(zip, path.constData(), 0, -1);
        ASSERT_NE(file, nullptr);
        ASSERT_GE(zip_file_add(zip, (prefix + name).toUtf8().constData(), file, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

QString writeLongFeed(const QTemporaryDir &dir, int stopCount, int zoneSize)
{
    const QString folder = dir.filePath(QStringLiteral("long"));
    QDir().mkpath(folder);
    // Rounded up so that a last, partly filled zone counts: 75 stops in zones of 2 make 38.
    const int zones = (stopCount + zoneSize - 1) / zoneSize;
    QString stops = QStringLiteral("stop_id,stop_name,zone_id\n");
    QString times = QStringLiteral("trip_id,stop_id,stop_sequence\n");
    for (int s = 0; s < stopCount; ++s) {
        stops += QStringLiteral("P%1,停留所%1,Z%2\n").arg(s + 1).arg(s / zoneSize);
        times += QStringLiteral("T_L,P%1,%1\n").arg(s + 1);
    }
    QString attributes = QStringLiteral("fare_id,price\n");
    for (int d = 0; d < zones; ++d)
        attributes += QStringLiteral("f%1,%2\n").arg(d).arg(100 + 10 * d);
    QString rules = QStringLiteral("fare_id,route_id,origin_id,destination_id\n");
    // The trip runs one way, so pairs with b >= a are enough. The fare depends on the distance b -
    // a, hence one fare_id per distance: zone 3 to zone 5 is f2, 120 yen.
    for (int a = 0; a < zones; ++a)
        for (int b = a; b < zones; ++b)
            rules += QStringLiteral("f%1,L,Z%2,Z%3\n").arg(b - a).arg(a).arg(b);
    writeText(folder, QStringLiteral("routes.txt"), QStringLiteral("route_id,route_short_name,route_long_name\nL,長01,長い路線\n"));
    writeText(folder, QStringLiteral("trips.txt"), QStringLiteral("route_id,trip_id,direction_id\nL,T_L,0\n"));
    writeText(folder, QStringLiteral("stops.txt"), stops);
    writeText(folder, QStringLiteral("stop_times.txt"), times);
    writeText(folder, QStringLiteral("fare_attributes.txt"), attributes);
    writeText(folder, QStringLiteral("fare_rules.txt"), rules);
    return folder;
}

} // namespace gtfs_test
