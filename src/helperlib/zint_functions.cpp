/*
 * Resolves libzint's functions once, into statics that all calls share, so a failed load and its
 * message stay until exit.
 */
#include "helperlib/zint_functions.h"

namespace helperlib {

ZintLibrary zintLibrary()
{
    static QString error;
    static const auto loaded = loadFunctions<ZintFunctions>(
        QStringLiteral(MIRUNE_ZINT_LIBRARY_FILE),
        [](LazyLibrary &library, ZintFunctions &table) { return MIRUNE_ZINT_FUNCTIONS(MIRUNE_LAZY_RESOLVE) true; },
        &error);
    return {loaded.get(), loaded ? QString() : error};
}

} // namespace helperlib
