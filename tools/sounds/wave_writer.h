#pragma once
// Writes 16-bit PCM wave files.
#include <QByteArray>
#include <cstdint>
#include <vector>

namespace soundgen {

// A complete RIFF/WAVE file holding the interleaved samples.
QByteArray encodeWave(const std::vector<std::int16_t> &samples, int rate, int channels);

} // namespace soundgen
