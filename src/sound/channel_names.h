#pragma once
// The four playback channels, addressed by the names "S1" to "S4".
#include <QStringView>
#include <optional>

namespace sound {

inline constexpr int kChannelCount = 4;

// 0 for "S1" up to 3 for "S4"; no value for any other text.
std::optional<int> channelIndex(QStringView name);

} // namespace sound
