// The route file decoder on any bytes: it must never read out of bounds,
// and what it accepts must come back unchanged through the encoder.

#include "fuzz_check.h"

#include "fare/route_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    fare::RouteFileError error;
    const std::optional<fare::RouteFileContents> contents = fare::decodeRouteFile(bytes, &error);
    if (!contents) {
        FUZZ_CHECK(!error.description.isEmpty());
        FUZZ_CHECK(error.offset >= 0 && error.offset <= bytes.size());
        return 0;
    }
    FUZZ_CHECK(contents->end <= bytes.size());
    FUZZ_CHECK(contents->records.size() <= size_t(fare::kFareRows));
    // Names that are not valid CP932 decode with replacement characters,
    // which the encoder refuses; every other route must survive the trip.
    QString why;
    if (!fare::checkRouteRecords(contents->records, &why))
        return 0;
    const QByteArray again = fare::encodeRouteFile(contents->records);
    const std::optional<fare::RouteFileContents> reread = fare::decodeRouteFile(again, &error);
    FUZZ_CHECK(reread && reread->records == contents->records);
    return 0;
}
