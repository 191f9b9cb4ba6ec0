/*
 * Passes each pull straight to the mixer given to open(), on the caller's own thread, or writes
 * zeros before that.
 */
#include "offline_output.h"

#include "mixer.h"

#include <algorithm>

namespace sound {

bool OfflineOutput::open(Mixer &mixer)
{
    mixer.setFormat(format_);
    mixer_ = &mixer;
    return true;
}

void OfflineOutput::pull(float *out, std::size_t frames)
{
    if (mixer_)
        mixer_->mix(out, frames);
    else
        std::fill_n(out, frames * static_cast<std::size_t>(format_.channels), 0.0f);
}

} // namespace sound
