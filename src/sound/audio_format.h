#pragma once

namespace sound {

// The format the mixer and every source work in: interleaved 32-bit float
// frames at the output device's rate and channel count.
struct AudioFormat {
    int rate = 48000;
    int channels = 2;
};

} // namespace sound
