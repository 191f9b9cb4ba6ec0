// The route CSV reader on any bytes, in the encoding it finds and in both: what it accepts
// must be storable as a route file and read back the same from the CSV the
// tool writes.

#include "fuzz_check.h"

#include "fare/route_file.h"
#include "route_csv.h"

#include <cstddef>
#include <cstdint>

namespace {

void readAs(const QByteArray &bytes, routetool::CsvEncoding encoding)
{
    routetool::CsvError error;
    const auto records = routetool::routeRecordsFromCsv(bytes, encoding, &error);
    if (!records) {
        FUZZ_CHECK(!error.description.isEmpty());
        return;
    }
    QString why;
    FUZZ_CHECK(fare::checkRouteRecords(*records, &why));
    const auto reread = routetool::routeRecordsFromCsv(routetool::routeRecordsToCsv(*records, true),
                                                       routetool::CsvEncoding::Utf8, &error);
    FUZZ_CHECK(reread && *reread == *records);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    readAs(bytes, routetool::detectCsvEncoding(bytes));
    readAs(bytes, routetool::CsvEncoding::Utf8);
    readAs(bytes, routetool::CsvEncoding::Cp932);
    return 0;
}
