#pragma once
// The playback channels: four addressed by the names "S1" to "S4", which the
// settings and the callers know, and one of the voice's own after them, which
// no name reaches, so that speech mixes with the chimes and closing it touches
// no chime.
#include <QStringView>
#include <optional>

namespace sound {

inline constexpr int kChannelCount = 4;
inline constexpr int kVoiceChannel = kChannelCount;
inline constexpr int kMixerChannelCount = kChannelCount + 1;

// 0 for "S1" up to 3 for "S4"; no value for any other text.
std::optional<int> channelIndex(QStringView name);

} // namespace sound
