#pragma once
// The last few decoded wave files. The same key click and step chime play
// again and again; decoding and resampling them takes longer than a device
// buffer, so a repeat play reuses the samples while the file is unchanged.
#include "audio_format.h"
#include "wave_source.h"

#include <QDateTime>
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
        QString path;
        qint64 size;
        QDateTime modified;
        int rate;
        int channels;
        WaveSource::Samples samples;
    };
    std::size_t capacity_;
    std::deque<Entry> entries_; // most recent first
};

} // namespace sound
