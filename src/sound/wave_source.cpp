#include "wave_source.h"

#include <QFile>
#include <SDL.h>
#include <algorithm>

namespace sound {

namespace {

struct WaveBuffer {
    SDL_AudioSpec layout{};
    Uint8 *data = nullptr;
    Uint32 length = 0;
    ~WaveBuffer() { SDL_FreeWAV(data); }
};

struct StreamDeleter {
    void operator()(SDL_AudioStream *stream) const { SDL_FreeAudioStream(stream); }
};

// Resamples and converts channels and sample format in one pass.
std::vector<float> convert(const WaveBuffer &wave, AudioFormat format)
{
    std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(SDL_NewAudioStream(
        wave.layout.format, wave.layout.channels, wave.layout.freq, AUDIO_F32SYS,
        static_cast<Uint8>(format.channels), format.rate));
    if (!stream || SDL_AudioStreamPut(stream.get(), wave.data, static_cast<int>(wave.length)) != 0
        || SDL_AudioStreamFlush(stream.get()) != 0)
        return {};
    std::vector<float> samples(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) / sizeof(float));
    const int got = SDL_AudioStreamGet(stream.get(), samples.data(), static_cast<int>(samples.size() * sizeof(float)));
    samples.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0);
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(format.channels));
    return samples;
}

} // namespace

WaveSource::WaveSource(std::vector<float> samples, int channels)
    : samples_(std::move(samples)), channels_(channels)
{
}

std::size_t WaveSource::read(float *out, std::size_t frames)
{
    const std::size_t wanted = frames * static_cast<std::size_t>(channels_);
    const std::size_t count = std::min(wanted, samples_.size() - position_);
    std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(position_), count, out);
    position_ += count;
    return count / static_cast<std::size_t>(channels_);
}

std::unique_ptr<WaveSource> loadWave(const QString &path, AudioFormat format)
{
    WaveBuffer wave;
    SDL_RWops *file = SDL_RWFromFile(QFile::encodeName(path).constData(), "rb");
    if (!file || !SDL_LoadWAV_RW(file, 1, &wave.layout, &wave.data, &wave.length))
        return nullptr;
    return std::make_unique<WaveSource>(convert(wave, format), format.channels);
}

} // namespace sound
