#pragma once
#include <cstddef>
#include <cstdint>

namespace sound {

// One decoded sound, read by the mixer from the audio thread.
class SoundSource {
public:
    virtual ~SoundSource() = default;
    // Writes up to `frames` interleaved frames in the mixer's format and
    // returns how many it wrote; fewer than asked means the sound has ended.
    virtual std::size_t read(float *out, std::size_t frames) = 0;
    // The most frames the sound writes from its beginning, which bounds how
    // long a caller may wait for its end.
    virtual std::uint64_t lengthFrames() const = 0;
};

} // namespace sound
