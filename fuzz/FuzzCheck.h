#pragma once
// What every fuzz target shares: a quiet log, and a check that stops the run with the reason.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/core/Log.h"

// Stops the run as a crash, so libFuzzer keeps the input.
inline void FuzzRequire(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// The log goes to captures only: a line per input would slow fuzzing to a crawl.
inline int QuietLog() {
    rt::Log::SetEcho(false);
    return 0;
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
