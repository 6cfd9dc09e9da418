#include "runtime/core/Check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/core/Log.h"

namespace rt {

bool CheckFailed(const char* condition, const char* message, const char* file, int line) {
    std::string text = std::string("Check failed: ") + message + " (" + condition + ", " + file + ":" +
                       std::to_string(line) + ")";
    if constexpr (kChecksAbort) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::abort();
    }
    Log::Error(text);
    return false;
}

}  // namespace rt
