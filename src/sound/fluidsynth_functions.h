#pragma once
// The FluidSynth functions the MIDI player calls, from the library opened
// with the first MIDI sound rather than at the program's start. Null when
// FluidSynth cannot be opened: MIDI files then do not play, as when no
// SoundFont is installed.
#include "helperlib/lazy_library.h"

#include <fluidsynth.h>

namespace sound {

#define MIRUNE_FLUIDSYNTH_FUNCTIONS(X)  \
    X(fluid_set_log_function)           \
    X(new_fluid_settings)               \
    X(delete_fluid_settings)            \
    X(fluid_settings_setnum)            \
    X(fluid_settings_setint)            \
    X(fluid_settings_setstr)            \
    X(new_fluid_synth)                  \
    X(delete_fluid_synth)               \
    X(fluid_synth_sfload)               \
    X(fluid_synth_system_reset)         \
    X(fluid_synth_write_float)          \
    X(new_fluid_player)                 \
    X(delete_fluid_player)              \
    X(fluid_player_add_mem)             \
    X(fluid_player_play)                \
    X(fluid_player_stop)                \
    X(fluid_player_get_status)          \
    X(fluid_player_get_total_ticks)     \
    X(fluid_player_get_current_tick)

struct FluidSynthFunctions {
    MIRUNE_FLUIDSYNTH_FUNCTIONS(MIRUNE_LAZY_POINTER)
};

const FluidSynthFunctions *fluidSynthFunctions();

} // namespace sound
