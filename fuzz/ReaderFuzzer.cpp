#include "support/ReaderChecks.h"

#include <cstdio>
#include <cstdlib>

// One fuzz target per reader: DUNMOR_FUZZ_CHECK names its check (see fuzz/CMakeLists.txt). A broken
// promise aborts, so that libFuzzer keeps the input like any crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string broken = DUNMOR_FUZZ_CHECK(data, size).broken;
    if (!broken.empty()) {
        std::fprintf(stderr, "Reader broke its promise: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
