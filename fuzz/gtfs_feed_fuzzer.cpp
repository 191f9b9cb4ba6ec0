// A whole feed on any bytes: the route listing and the import of its first
// routes either report an ImportError or give a route the board can store.
//
// The input holds the feed's files in a fixed order, separated by form feeds
// (\f), so that mutations change the tables rather than their names; a
// missing part is a file the feed lacks.

#include "fuzz_check.h"

#include "announce/announcement_file.h"
#include "gtfs/feed.h"
#include "gtfs/import_error.h"
#include "gtfs/route_import.h"
#include "gtfs/route_listing.h"

#include "fare/route_file.h"

#include <cstddef>
#include <cstdint>

namespace {

const char *const kFileNames[] = {
    "routes.txt", "trips.txt", "stop_times.txt", "stops.txt",
    "fare_attributes.txt", "fare_rules.txt", "translations.txt", "agency.txt",
};

gtfs::FeedSource feedOf(const QByteArray &bytes)
{
    QHash<QString, QByteArray> files;
    const QList<QByteArray> parts = bytes.split('\f');
    for (qsizetype i = 0; i < parts.size() && i < qsizetype(std::size(kFileNames)); ++i)
        files.insert(QString::fromLatin1(kFileNames[i]), parts.at(i));
    return gtfs::FeedSource::fromFiles(QStringLiteral("fuzz"), files);
}

void import(const gtfs::FeedSource &source, const QString &routeId, bool strict)
{
    try {
        const gtfs::ImportedRoute route = gtfs::importRoute(source, {routeId, QString(), strict, strict});
        FUZZ_CHECK(route.rows.size() >= 2 && route.rows.size() <= size_t(fare::kFareRows));
        FUZZ_CHECK(route.tape.size() + 1 == route.rows.size());
        QString why;
        if (fare::checkRouteRecords(route.rows, &why))
            FUZZ_CHECK(!fare::encodeRouteFile(route.rows).isEmpty());
        (void)announce::encodeAnnouncementFile(route.tape);
        FUZZ_CHECK(route.englishTape.size() == route.tape.size());
    } catch (const gtfs::ImportError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const gtfs::FeedSource source =
        feedOf(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    try {
        (void)gtfs::routeListing(source);
    } catch (const gtfs::ImportError &) {
    }
    std::vector<gtfs::Route> routes;
    try {
        routes = gtfs::loadRoutes(source);
    } catch (const gtfs::ImportError &) {
        return 0;
    }
    // A few routes are enough: each import reads the whole feed again.
    for (size_t i = 0; i < routes.size() && i < 3; ++i)
        import(source, routes[i].id, i == 1);
    return 0;
}
