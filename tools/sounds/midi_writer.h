#pragma once
// Writes single-track Standard MIDI Files from a list of notes.
#include <QByteArray>
#include <cstdint>
#include <vector>

namespace soundgen {

struct MidiNote {
    std::uint32_t start = 0;  // ticks
    std::uint32_t length = 0; // ticks
    std::uint8_t channel = 0;
    std::uint8_t key = 60;
    std::uint8_t velocity = 96;
};

struct MidiProgram {
    std::uint8_t channel = 0;
    std::uint8_t program = 0; // General MIDI instrument, 0-based
};

struct MidiSong {
    std::uint16_t ticksPerQuarter = 480;
    std::uint32_t microsPerQuarter = 500000; // 120 beats a minute
    std::vector<MidiProgram> programs;
    std::vector<MidiNote> notes;
};

QByteArray encodeMidi(const MidiSong &song);

} // namespace soundgen
