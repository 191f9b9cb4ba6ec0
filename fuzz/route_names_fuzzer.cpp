// The English names file of a route on any bytes: never a failure, only
// warnings, and every name kept is for a row of the route, not empty, and
// comes back unchanged from the file the writer makes of them.

#include "fuzz_check.h"

#include "fare/route_names.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    constexpr int kRows = 40;
    const fare::RouteNames names = fare::parseRouteNames(bytes, kRows);
    for (const auto &[row, name] : names.english) {
        FUZZ_CHECK(row >= 1 && row <= kRows);
        FUZZ_CHECK(!name.isEmpty() && name == name.trimmed());
    }
    const fare::RouteNames back = fare::parseRouteNames(fare::encodeRouteNames(names.english), kRows);
    FUZZ_CHECK(back.warnings.isEmpty());
    FUZZ_CHECK(back.english == names.english);
    return 0;
}
