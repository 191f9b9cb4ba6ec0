#pragma once
// Feeds for the import tests: the small hand-written one in tests/fixtures,
// copies of it to break one file at a time, long generated trips, and .zip
// archives of any of them.

#include <QString>
#include <QTemporaryDir>

namespace gtfs_test {

// tests/fixtures/gtfs/small in the source tree.
QString smallFeedDir();
// Another feed of tests/fixtures/gtfs, by its folder name.
QString fixtureFeedDir(const QString &name);

// The shared real feeds (../shared/gtfs/NAME next to the source tree); an
// empty text when they are absent.
QString sharedFeedDir(const QString &name);

// Copies the small feed into dir and returns the copy's path.
QString copySmallFeed(const QTemporaryDir &dir);

void writeText(const QString &folder, const QString &fileName, const QString &text);
QString readText(const QString &folder, const QString &fileName);

// Packs the files of folder into zipPath, under prefix ("" or "feed/").
void makeZip(const QString &folder, const QString &zipPath, const QString &prefix = {});

// A feed of one route "L" whose one trip "T_L" has stopCount stops. Stops
// come in zones of zoneSize consecutive stops; the fare from zone a to zone
// b is 100 + 10 * (b - a) yen.
QString writeLongFeed(const QTemporaryDir &dir, int stopCount, int zoneSize);

} // namespace gtfs_test
