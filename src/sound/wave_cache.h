#pragma once
// The last few decoded wave files. The same key click and step chime play
// again and again; decoding and resampling them takes longer than a device
// buffer, so a repeat play reuses the samples of a file with the same bytes.
// The bytes themselves are the key: a file replaced by another of the same
// size and time stamp must not play the old sound.
#include "audio_format.h"
#include "wave_source.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <memory>

namespace sound {

class WaveCache {
public:
    explicit WaveCache(std::size_t capacity = 8) : capacity_(capacity) {}
    // Null when the file cannot be decoded.
    std::unique_ptr<WaveSource> open(const QString &path, AudioFormat format);

private:
    struct Entry {
        QByteArray digest;  // of the file's bytes
        int rate;
        int channels;
        WaveSource::Samples samples;
    };
    std::size_t capacity_;
    std::deque<Entry> entries_; // most recent first
};

} // namespace sound
