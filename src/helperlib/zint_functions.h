#pragma once
// The libzint functions the ticket barcodes call, from the library opened at
// the first barcode: a start whose ticket has none never loads it.
#include "helperlib/lazy_library.h"

#include <zint.h>

namespace helperlib {

#define MIRUNE_ZINT_FUNCTIONS(X) \
    X(ZBarcode_Create)           \
    X(ZBarcode_Delete)           \
    X(ZBarcode_Encode)           \
    X(ZBarcode_Buffer)

struct ZintFunctions {
    MIRUNE_ZINT_FUNCTIONS(MIRUNE_LAZY_POINTER)
};

struct ZintLibrary {
    const ZintFunctions *functions = nullptr; // null when libzint could not be opened
    QString error;                            // then why
};

// libzint, opened at the first call.
ZintLibrary zintLibrary();

} // namespace helperlib
