#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// A property every input must keep: when it does not, the target aborts, which libFuzzer
// reports as a crash and saves the input for, like a sanitizer's finding.
inline void Expect(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzz: property broken: %s\n", property);
        std::abort();
    }
}

}  // namespace fuzz
