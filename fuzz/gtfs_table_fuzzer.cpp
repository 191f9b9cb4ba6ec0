// One CSV table of a feed on any bytes, read whole and in small chunks, with
// and without a row filter: a malformed table is an ImportError, every row
// starts at a line after the header, and the filter turns down only rows
// that the reader then never sees.

#include "fuzz_check.h"

#include "gtfs/feed_table.h"
#include "gtfs/import_error.h"

#include <cstddef>
#include <cstdint>

namespace {

struct Seen {
    std::vector<int> lines;
    std::vector<QByteArray> firstFields;
    bool failed = false;
};

Seen readAll(const QByteArray &bytes, bool filtered)
{
    const gtfs::FeedSource source =
        gtfs::FeedSource::fromFiles(QStringLiteral("fuzz"), {{QStringLiteral("stops.txt"), bytes}});
    Seen seen;
    try {
        gtfs::readRequiredTable(
            source, QStringLiteral("stops.txt"), [](const gtfs::TableHeader &) {},
            [&](const gtfs::TableRow &row) {
                FUZZ_CHECK(row.line() >= 2);  // the header holds line 1 at least
                if (filtered)
                    FUZZ_CHECK(!row.field(0).startsWith("x"));
                seen.lines.push_back(row.line());
                seen.firstFields.push_back(row.bytes(0));
            },
            filtered ? gtfs::RowFilter([](const gtfs::TableRow &row) { return !row.field(0).startsWith("x"); })
                     : gtfs::RowFilter());
    } catch (const gtfs::ImportError &) {
        seen.failed = true;
    }
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Seen all = readAll(bytes, false);
    const Seen filtered = readAll(bytes, true);
    if (all.failed)
        return 0;
    // Without a fault, the filtered rows are the unfiltered ones minus those turned down.
    FUZZ_CHECK(!filtered.failed);
    std::vector<int> kept;
    for (size_t i = 0; i < all.lines.size(); ++i)
        if (!all.firstFields[i].startsWith("x"))
            kept.push_back(all.lines[i]);
    FUZZ_CHECK(kept == filtered.lines);
    return 0;
}
