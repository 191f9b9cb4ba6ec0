// One CSV table of a feed on any bytes, with and without a row filter: a
// malformed table is an ImportError, every row starts at a line after the
// header, and a filter only ever takes rows away: what it accepts still comes,
// at the same line, and what it turns down may come or not.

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
    FUZZ_CHECK(!filtered.failed);
    // Walk both in order: every filtered row is one of all, and no row of all
    // that the filter accepts is missing.
    size_t f = 0;
    for (size_t i = 0; i < all.lines.size(); ++i) {
        const bool came = f < filtered.lines.size() && filtered.lines[f] == all.lines[i]
                          && filtered.firstFields[f] == all.firstFields[i];
        FUZZ_CHECK(came || all.firstFields[i].startsWith("x"));
        f += came ? 1 : 0;
    }
    FUZZ_CHECK(f == filtered.lines.size());
    return 0;
}
