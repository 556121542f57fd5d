// One libFuzzer binary per harness: IV_FUZZ_HARNESS names which.
#include "Harness.h"

#include <cstdio>
#include <cstdlib>

namespace {
const fuzz::Harness* harness = nullptr;
}

// libFuzzer calls this once before the first input, so the name is looked up a single time. An
// unknown name exits with code 2, which keeps the pointer used below from being null.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    harness = fuzz::Find(IV_FUZZ_HARNESS);
    if (!harness) {
        std::fprintf(stderr, "no fuzz harness named %s\n", IV_FUZZ_HARNESS);
        std::exit(2);
    }
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    harness->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
