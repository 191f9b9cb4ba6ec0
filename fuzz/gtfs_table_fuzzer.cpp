// One CSV table of a feed on any bytes: a malformed table is an ImportError,
// and every row of an accepted one has as many fields as the header.

#include "fuzz_check.h"

#include "gtfs/csv_table.h"
#include "gtfs/import_error.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const gtfs::CsvTable table = gtfs::CsvTable::parse(QStringLiteral("stops.txt"), bytes);
        qsizetype width = -1;
        for (const gtfs::CsvRow &row : table.rows()) {
            FUZZ_CHECK(width < 0 || row.fields.size() == width);
            width = row.fields.size();
            FUZZ_CHECK(row.line >= 2);  // the header holds line 1
        }
        const int column = table.column(QStringLiteral("stop_name"));
        for (const gtfs::CsvRow &row : table.rows())
            (void)gtfs::CsvTable::field(row, column);
    } catch (const gtfs::ImportError &) {
    }
    return 0;
}
