// The settings file decoder on any bytes: it must never read out of bounds,
// a file it refuses must be named by block and offset inside the data, and
// whatever it accepts must come back byte for byte, through the encoder and
// through the JSON form of mirune-settings.

#include "fuzz_check.h"

#include "settings/settings_file.h"
#include "settings_json.h"

#include <cstddef>
#include <cstdint>

namespace {

bool everyTextRoundTrips(const settings::SettingsFileImage &image)
{
    for (const settings::StoredValue &value : image.values)
        if (!settingstool::textRoundTrips(value.text))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    settings::SettingsFileError error;
    const std::optional<settings::SettingsFileImage> image = settings::decodeSettingsImage(bytes, &error);
    // The board's load takes a short file as far as it goes: it agrees with
    // the strict decoder on where the file ends and on what a whole file holds.
    bool complete = false;
    settings::SettingsFileError shortAt;
    const settings::Settings loaded = settings::settingsFromBytes(bytes, settings::Settings{}, &complete, &shortAt);
    FUZZ_CHECK(complete == image.has_value());
    if (image)
        FUZZ_CHECK(loaded == settings::settingsFromImage(*image));
    else
        FUZZ_CHECK(shortAt.offset == error.offset && shortAt.field == error.field);
    if (!image) {
        FUZZ_CHECK(!error.description.isEmpty());
        FUZZ_CHECK(error.block >= 1 && error.block <= settings::SettingsFileBlockCount);
        FUZZ_CHECK(error.offset >= 0 && error.offset <= bytes.size());
        return 0;
    }
    FUZZ_CHECK(bytes.size() >= settings::SettingsFileEmptyBytes);
    FUZZ_CHECK(settings::encodeSettingsImage(*image) == bytes);

    const std::optional<settings::SettingsFileImage> fromJson =
        settingstool::imageFromJson(settingstool::imageToJson(*image), nullptr);
    FUZZ_CHECK(fromJson && *fromJson == *image);

    // Settings lose what the program does not keep (the block-10 count, bytes
    // after block 11, texts that are no valid Shift_JIS); the rest survives.
    const settings::Settings decoded = settings::settingsFromImage(*image);
    const std::optional<QByteArray> again = settings::encodeSettingsFile(decoded, nullptr);
    FUZZ_CHECK(again);
    if (everyTextRoundTrips(*image))
        FUZZ_CHECK(settings::decodeSettingsFile(*again, nullptr) == decoded);
    return 0;
}
