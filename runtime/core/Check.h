#pragma once
// Contract checks for programmer errors: SB_CHECK(condition, message) is true when the condition holds.
// Where bugs are hunted (Debug, and the sanitizer tree whatever NDEBUG says) a failed check prints and
// aborts; in Release it is a logged error and false, so the caller can back out instead of crashing:
//     if (!SB_CHECK(index < size, "stale body index")) return;

namespace rt {

// Logs (or, in checking builds, aborts on) a failed check; returns false.
bool CheckFailed(const char* condition, const char* message, const char* file, int line);

// True where a failed check aborts.
constexpr bool kChecksAbort =
#if defined(SB_CHECKS_ABORT)
    true;
#else
    false;
#endif

}  // namespace rt

#define SB_CHECK(condition, message) \
    (static_cast<bool>(condition) ? true : ::rt::CheckFailed(#condition, (message), __FILE__, __LINE__))
