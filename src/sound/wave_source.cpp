/*
 * Decodes a whole wave through SDL, from a path or from bytes in memory, into floats in the
 * mixer's format, then hands them out piece by piece. Both loadWave overloads only open an SDL
 * stream; decodeWave does the rest for them. Decoded samples are shared and constant, so several
 * sources can play one sound, each with its own position.
 */
#include "wave_source.h"

#include "audio_convert.h"

#include "sdl_functions.h"

#include <QFile>
#include <algorithm>

namespace sound {

namespace {

struct WaveBuffer {
    explicit WaveBuffer(const SdlFunctions &sdl) : sdl(sdl) {}
    // Runs on each return path of decodeWave; after a failed load data is null, which SDL_FreeWAV
    // accepts.
    ~WaveBuffer() { sdl.SDL_FreeWAV(data); }
    const SdlFunctions &sdl;
    SDL_AudioSpec layout{};
    Uint8 *data = nullptr;
    Uint32 length = 0;
};

} // namespace

WaveSource::WaveSource(Samples samples, int channels)
    : samples_(std::move(samples)), channels_(channels)
{
}

std::size_t WaveSource::read(float *out, std::size_t frames)
{
    const std::size_t wanted = frames * static_cast<std::size_t>(channels_);
    // position_ never passes the size, so this unsigned subtraction cannot wrap. In stereo, 8
    // frames want 16 samples; with 10 left, 10 are copied and 5 frames returned.
    const std::size_t count = std::min(wanted, samples_->size() - position_);
    std::copy_n(samples_->begin() + static_cast<std::ptrdiff_t>(position_), count, out);
    position_ += count;
    return count / static_cast<std::size_t>(channels_);
}

namespace {

std::unique_ptr<WaveSource> decodeWave(const SdlFunctions &sdl, SDL_RWops *file, AudioFormat format)
{
    WaveBuffer wave(sdl);
    // The 1 makes SDL close the stream, even when loading fails.
    if (!file || !sdl.SDL_LoadWAV_RW(file, 1, &wave.layout, &wave.data, &wave.length))
        return nullptr;
    std::optional<std::vector<float>> samples =
        convertToMixer(wave.data, wave.length, wave.layout.format, wave.layout.channels, wave.layout.freq, format);
    if (!samples)
        return nullptr;
    return std::make_unique<WaveSource>(std::make_shared<const std::vector<float>>(std::move(*samples)),
                                        format.channels);
}

} // namespace

std::unique_ptr<WaveSource> loadWave(const QString &path, AudioFormat format)
{
    const SdlFunctions *sdl = sdlFunctions();
    if (!sdl)
        return nullptr;
    return decodeWave(*sdl, sdl->SDL_RWFromFile(QFile::encodeName(path).constData(), "rb"), format);
}

std::unique_ptr<WaveSource> loadWave(const QByteArray &bytes, AudioFormat format)
{
    const SdlFunctions *sdl = sdlFunctions();
    if (!sdl)
        return nullptr;
    // SDL reads the bytes in place, so they must outlive the decoding, which ends before this
    // returns.
    return decodeWave(*sdl, sdl->SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size())), format);
}

} // namespace sound
