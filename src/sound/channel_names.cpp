/*
 * Parses exact two-character names: "S3" gives 2, while "S5" would reach the voice's channel and
 * is refused.
 */
#include "channel_names.h"

namespace sound {

std::optional<int> channelIndex(QStringView name)
{
    if (name.size() != 2 || name[0] != u'S')
        return std::nullopt;
    const int digit = name[1].unicode() - u'1';
    if (digit < 0 || digit >= kChannelCount)
        return std::nullopt;
    return digit;
}

} // namespace sound
