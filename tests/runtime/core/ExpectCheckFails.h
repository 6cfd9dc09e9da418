// Whether a failed check fires, in every build: it aborts where checks abort and is a logged error
// elsewhere.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "runtime/core/Check.h"
#include "runtime/core/Log.h"

template <class F>
void ExpectCheckFails(F&& act, const std::string& message) {
    if constexpr (rt::kChecksAbort) {
        EXPECT_DEATH(act(), message);
    } else {
        rt::Log::Capture log;
        act();
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, message)) << message;
    }
}
