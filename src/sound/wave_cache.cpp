#include "wave_cache.h"

#include <QFileInfo>
#include <algorithm>

namespace sound {

namespace {

// Long recordings are decoded each time rather than held in memory:
// 30 seconds of stereo float is about 11 MB.
constexpr std::size_t kMaxCachedSamples = 30 * 48000 * 2;

} // namespace

std::unique_ptr<WaveSource> WaveCache::open(const QString &path, AudioFormat format)
{
    const QFileInfo info(path);
    const auto same = [&](const Entry &e) {
        return e.path == path && e.size == info.size() && e.modified == info.lastModified()
            && e.rate == format.rate && e.channels == format.channels;
    };
    const auto hit = std::find_if(entries_.begin(), entries_.end(), same);
    if (hit != entries_.end()) {
        Entry entry = *hit;
        entries_.erase(hit);
        entries_.push_front(entry);
        return std::make_unique<WaveSource>(entry.samples, format.channels);
    }
    std::unique_ptr<WaveSource> source = loadWave(path, format);
    if (source && source->samples()->size() <= kMaxCachedSamples && capacity_ > 0) {
        entries_.push_front({path, info.size(), info.lastModified(), format.rate, format.channels, source->samples()});
        if (entries_.size() > capacity_)
            entries_.pop_back();
    }
    return source;
}

} // namespace sound
