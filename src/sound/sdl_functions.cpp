/*
 * Loads the table of SDL functions on the first call and hands out the same pointer from then on.
 */
#include "sdl_functions.h"

namespace sound {

const SdlFunctions *sdlFunctions()
{
    static const auto loaded = helperlib::loadFunctions<SdlFunctions>(
        QStringLiteral(MIRUNE_SDL2_LIBRARY_FILE),
        [](helperlib::LazyLibrary &library, SdlFunctions &table) { return MIRUNE_SDL_FUNCTIONS(MIRUNE_LAZY_RESOLVE) true; });
    return loaded.get();
}

} // namespace sound
