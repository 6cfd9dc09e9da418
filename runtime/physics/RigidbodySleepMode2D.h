#pragma once

namespace rt {

// Whether a body may fall asleep by itself. The codes are the values templates store.
enum class RigidbodySleepMode2D {
    NeverSleep = 0,  // stays awake while it rests (an explicit Sleep still stops it)
    StartAwake = 1,  // the usual: awake at first, asleep after resting a while
};

}  // namespace rt
