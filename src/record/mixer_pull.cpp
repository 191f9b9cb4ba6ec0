/*
 * Mixes sound only when pull() asks; open() keeps a bare pointer, so the mixer must outlive later
 * pulls.
 */
#include "record/mixer_pull.h"

#include "sound/mixer.h"

#include <algorithm>

namespace record {

bool MixerPull::open(sound::Mixer &mixer)
{
    mixer.setFormat(sound::AudioFormat{rate_, 2});
    mixer_ = &mixer;
    return true;
}

void MixerPull::pull(float *out, std::size_t frames)
{
    if (mixer_)
        mixer_->mix(out, frames);
    else
        std::fill(out, out + frames * 2, 0.0f);
}

} // namespace record
