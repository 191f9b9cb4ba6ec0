// A feed as a .zip archive on any bytes (libzip): a damaged archive is an
// ImportError, and the files of a readable one go through the import.

#include "gtfs/feed_source.h"
#include "gtfs/import_error.h"
#include "gtfs/route_import.h"
#include "gtfs/route_listing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const gtfs::FeedSource source = gtfs::FeedSource::fromArchive(
            QStringLiteral("fuzz.zip"), QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        (void)gtfs::routeListing(source);
        (void)gtfs::importRoute(source, {QStringLiteral("Z1"), QString(), false});
    } catch (const gtfs::ImportError &) {
    }
    return 0;
}
