#pragma once

#include "results/RendererFacts.h"

// The GL implementation of the current context. Apart from the rest of the result files, which need no GL,
// so that the reader's fuzz target links none.
struct CurrentRenderer {
    // The strings of the current GL context ("unknown" for one the driver does not give); a context must be
    // current.
    static RendererFacts facts();
};
