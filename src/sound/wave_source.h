#pragma once
// Wave files, decoded whole by SDL and converted to the mixer's format.
#include "audio_format.h"
#include "sound_source.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace sound {

class WaveSource final : public SoundSource {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;
    WaveSource(Samples samples, int channels);
    std::size_t read(float *out, std::size_t frames) override;
    std::uint64_t lengthFrames() const override { return frameCount(); }
    std::size_t frameCount() const { return samples_->size() / static_cast<std::size_t>(channels_); }
    const Samples &samples() const { return samples_; }

private:
    Samples samples_;
    int channels_;
    std::size_t position_ = 0; // in samples
};

// Null when SDL cannot read the file as wave audio (damaged, unknown codec).
std::unique_ptr<WaveSource> loadWave(const QString &path, AudioFormat format);
// The same for a file's bytes already read.
std::unique_ptr<WaveSource> loadWave(const QByteArray &bytes, AudioFormat format);

} // namespace sound
