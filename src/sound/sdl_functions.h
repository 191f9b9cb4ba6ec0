#pragma once
// The SDL functions the sound player calls, from the SDL library opened at
// the first sound (the program's start does not load SDL and the thirty
// libraries it brings). Null when SDL cannot be opened: then nothing sounds,
// as when no device could be opened.
#include "helperlib/lazy_library.h"

#include <SDL.h>

namespace sound {

#define MIRUNE_SDL_FUNCTIONS(X) \
    X(SDL_SetHint)              \
    X(SDL_SetHintWithPriority)  \
    X(SDL_InitSubSystem)        \
    X(SDL_QuitSubSystem)        \
    X(SDL_OpenAudioDevice)      \
    X(SDL_CloseAudioDevice)     \
    X(SDL_PauseAudioDevice)     \
    X(SDL_GetAudioDeviceStatus) \
    X(SDL_BuildAudioCVT)        \
    X(SDL_ConvertAudio)         \
    X(SDL_RWFromFile)           \
    X(SDL_RWFromConstMem)       \
    X(SDL_LoadWAV_RW)           \
    X(SDL_FreeWAV)

struct SdlFunctions {
    MIRUNE_SDL_FUNCTIONS(MIRUNE_LAZY_POINTER)
};

const SdlFunctions *sdlFunctions();

} // namespace sound
