#pragma once

#include <cstdio>
#include <cstdlib>

namespace roadkiosk {

// A broken property stops the run as a crash does, so libFuzzer keeps the input that broke it.
inline void require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

} // namespace roadkiosk
