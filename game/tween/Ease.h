#pragma once
#include <unordered_map>

#include "game/tween/EaseType.h"

// The easing curves: progress 0..1 in, eased progress out. Plain curves clamp to 0 and 1 outside
// (0, 1); a Trip curve runs its plain curve out and back, 0 at both ends and 1 at the middle.
// Single precision throughout, so every platform eases alike.
class Ease {
public:
    using Func = float (*)(float);

    // Throws std::out_of_range for a value that is no EaseType.
    static Func GetFunc(EaseType type);
    // Built on first use, never changed afterwards.
    static const std::unordered_map<EaseType, Func>& funcDict();

    static float Linear(float p);
    static float QuadIn(float p);
    static float QuadOut(float p);
    static float QuadInOut(float p);
    static float CubicIn(float p);
    static float CubicOut(float p);
    static float CubicInOut(float p);
    static float QuartIn(float p);
    static float QuartOut(float p);
    static float QuartInOut(float p);
    static float QuintIn(float p);
    static float QuintOut(float p);
    static float QuintInOut(float p);
    static float SineIn(float p);
    static float SineOut(float p);
    static float SineInOut(float p);
    static float ExpoIn(float p);
    static float ExpoOut(float p);
    static float ExpoInOut(float p);
    static float CircIn(float p);
    static float CircOut(float p);
    static float CircInOut(float p);
    static float ElasticIn(float p);
    static float ElasticOut(float p);
    static float ElasticInOut(float p);
    static float BackIn(float p);
    static float BackOut(float p);
    static float BackInOut(float p);
    static float BounceIn(float p);
    static float BounceOut(float p);
    static float BounceInOut(float p);

    static float LinearTrip(float p);
    static float QuadInTrip(float p);
    static float QuadOutTrip(float p);
    static float QuadInOutTrip(float p);
    static float CubicInTrip(float p);
    static float CubicOutTrip(float p);
    static float CubicInOutTrip(float p);
    static float QuartInTrip(float p);
    static float QuartOutTrip(float p);
    static float QuartInOutTrip(float p);
    static float QuintInTrip(float p);
    static float QuintOutTrip(float p);
    static float QuintInOutTrip(float p);
    static float SineInTrip(float p);
    static float SineOutTrip(float p);
    static float SineInOutTrip(float p);
    static float ExpoInTrip(float p);
    static float ExpoOutTrip(float p);
    static float ExpoInOutTrip(float p);
    static float CircInTrip(float p);
    static float CircOutTrip(float p);
    static float CircInOutTrip(float p);
    static float ElasticInTrip(float p);
    static float ElasticOutTrip(float p);
    static float ElasticInOutTrip(float p);
    static float BackInTrip(float p);
    static float BackOutTrip(float p);
    static float BackInOutTrip(float p);
    static float BounceInTrip(float p);
    static float BounceOutTrip(float p);
    static float BounceInOutTrip(float p);
};
