#include "wave_source.h"

#include <QFile>
#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace sound {

namespace {

struct WaveBuffer {
    SDL_AudioSpec layout{};
    Uint8 *data = nullptr;
    Uint32 length = 0;
    ~WaveBuffer() { SDL_FreeWAV(data); }
};

// Resamples and converts channels and sample format in one pass over the
// whole sound (SDL's streaming converter drops the last frames of a sound).
std::optional<std::vector<float>> convert(const WaveBuffer &wave, AudioFormat format)
{
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wave.layout.format, wave.layout.channels, wave.layout.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(format.channels), format.rate) < 0)
        return std::nullopt;
    // SDL's converter counts bytes in int; a longer sound is not played.
    const std::size_t bufferBytes = std::size_t{wave.length} * static_cast<std::size_t>(std::max(cvt.len_mult, 1));
    if (bufferBytes > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    std::vector<Uint8> buffer(bufferBytes);
    std::copy_n(wave.data, wave.length, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(wave.length);
    if (SDL_ConvertAudio(&cvt) != 0)
        return std::nullopt;
    const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(format.channels);
    std::vector<float> samples(static_cast<std::size_t>(cvt.len_cvt) / frameBytes * static_cast<std::size_t>(format.channels));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return samples;
}

} // namespace

WaveSource::WaveSource(Samples samples, int channels)
    : samples_(std::move(samples)), channels_(channels)
{
}

std::size_t WaveSource::read(float *out, std::size_t frames)
{
    const std::size_t wanted = frames * static_cast<std::size_t>(channels_);
    const std::size_t count = std::min(wanted, samples_->size() - position_);
    std::copy_n(samples_->begin() + static_cast<std::ptrdiff_t>(position_), count, out);
    position_ += count;
    return count / static_cast<std::size_t>(channels_);
}

namespace {

std::unique_ptr<WaveSource> decodeWave(SDL_RWops *file, AudioFormat format)
{
    WaveBuffer wave;
    if (!file || !SDL_LoadWAV_RW(file, 1, &wave.layout, &wave.data, &wave.length))
        return nullptr;
    std::optional<std::vector<float>> samples = convert(wave, format);
    if (!samples)
        return nullptr;
    return std::make_unique<WaveSource>(std::make_shared<const std::vector<float>>(std::move(*samples)),
                                        format.channels);
}

} // namespace

std::unique_ptr<WaveSource> loadWave(const QString &path, AudioFormat format)
{
    return decodeWave(SDL_RWFromFile(QFile::encodeName(path).constData(), "rb"), format);
}

std::unique_ptr<WaveSource> loadWave(const QByteArray &bytes, AudioFormat format)
{
    return decodeWave(SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size())), format);
}

} // namespace sound
