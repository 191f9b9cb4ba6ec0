/*
 * Loads the function table on the first call and keeps it in a static, so later calls return the
 * same pointer.
 */
#include "fluidsynth_functions.h"

namespace sound {

const FluidSynthFunctions *fluidSynthFunctions()
{
    static const auto loaded = helperlib::loadFunctions<FluidSynthFunctions>(
        QStringLiteral(MIRUNE_FLUIDSYNTH_LIBRARY_FILE), [](helperlib::LazyLibrary &library, FluidSynthFunctions &table) {
            return MIRUNE_FLUIDSYNTH_FUNCTIONS(MIRUNE_LAZY_RESOLVE) true;
        });
    return loaded.get();
}

} // namespace sound
