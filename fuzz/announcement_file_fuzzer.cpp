// The announcement file reader on any bytes: a record for every line of
// what it accepts, and records that the writer can hold come back
// unchanged from the file it writes.

#include "fuzz_check.h"

#include "announce/announcement_file.h"
#include "helperlib/cp932.h"

#include <cstddef>
#include <cstdint>

namespace {

qsizetype lineCount(const QByteArray &bytes)
{
    return bytes.count('\n') + (bytes.endsWith('\n') ? 0 : 1);
}

bool writable(const QString &text)
{
    return !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n') && helperlib::cp932CanEncode(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto rows = announce::parseAnnouncementFile(bytes);
    if (!rows)
        return 0;
    FUZZ_CHECK(qsizetype(rows->size()) == lineCount(bytes));
    std::vector<announce::TapeRow> kept;
    for (const announce::TapeRow &row : *rows)
        if (writable(row.Text))
            kept.push_back(row);
    if (kept.empty())
        return 0;
    const auto reread = announce::parseAnnouncementFile(announce::encodeAnnouncementFile(kept));
    FUZZ_CHECK(reread && *reread == kept);
    return 0;
}
