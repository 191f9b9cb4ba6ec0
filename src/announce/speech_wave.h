#pragma once
// A rendered text: the RIFF/WAVE file the speech program writes, read into
// the 16-bit mono samples the sound player takes.

#include "sound/pcm_samples.h"

#include <QByteArray>

#include <optional>

namespace announce {

// The largest wave taken from the speech program: some ten minutes of 48 kHz
// mono, far above any announcement.
inline constexpr qsizetype kSpeechWaveMaxBytes = 64 * 1024 * 1024;

// Reads a PCM wave (format 1, 16 bits, one channel, 8 to 192 kHz). Every
// chunk length is checked against what is left of data; a data chunk that
// claims more than the file holds is taken as far as it goes. No value for
// anything else.
std::optional<sound::Pcm16Mono> readSpeechWave(const QByteArray &data);

// The samples from the first one louder than threshold on, keeping leadMs
// of what came before it, so that speech starts as soon as it is played.
// All of it quieter: nothing left.
void trimLeadingSilence(sound::Pcm16Mono &speech, int threshold, int leadMs);

} // namespace announce
