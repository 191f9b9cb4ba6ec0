#include "wave_cache.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>

namespace sound {

namespace {

// Long recordings are decoded each time rather than held in memory:
// 30 seconds of stereo float is about 11 MB.
constexpr std::size_t kMaxCachedSamples = 30 * 48000 * 2;
// Files longer than any cached sound are decoded straight from the disk
// instead of being read into memory first (7 minutes of 48 kHz stereo).
constexpr qint64 kMaxWaveFileBytes = 80 * 1024 * 1024;

} // namespace

std::unique_ptr<WaveSource> WaveCache::open(const QString &path, AudioFormat format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxWaveFileBytes)
        return loadWave(path, format);
    const QByteArray bytes = file.readAll();
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    const auto same = [&](const Entry &e) {
        return e.digest == digest && e.rate == format.rate && e.channels == format.channels;
    };
    const auto hit = std::find_if(entries_.begin(), entries_.end(), same);
    if (hit != entries_.end()) {
        Entry entry = *hit;
        entries_.erase(hit);
        entries_.push_front(entry);
        return std::make_unique<WaveSource>(entry.samples, format.channels);
    }
    std::unique_ptr<WaveSource> source = loadWave(bytes, format);
    if (source && source->samples()->size() <= kMaxCachedSamples && capacity_ > 0) {
        entries_.push_front({digest, format.rate, format.channels, source->samples()});
        if (entries_.size() > capacity_)
            entries_.pop_back();
    }
    return source;
}

} // namespace sound
