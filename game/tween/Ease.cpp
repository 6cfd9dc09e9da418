/*
 * Computes the easing curves as stateless functions of progress and finds them by EaseType. A
 * plain curve hands its formula to Plain, which settles both ends, so formulas are written for
 * progress strictly between 0 and 1. Several in-out curves go through InOut, which doubles
 * progress so that each half has its own formula. The Trip curves pass a plain curve to Trip,
 * which runs it out and back.
 */
#include "game/tween/Ease.h"

#include <cmath>

namespace {

constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;
constexpr float elasticPeriod = 0.45f;
// A quarter of the period (0.45 / 4), so the sine stands at -1 when t is 0. The elastic curves
// rely on that to meet their ends.
constexpr float elasticShift = 0.1125f;
// Makes BackIn dip to about -0.1 and BackOut peak at about 1.1.
constexpr float backOvershoot = 1.70158f;
constexpr float backOvershootPlusOne = 2.70158f;
// The larger overshoot makes up for the halving in BackInOut, which so still swings about 0.1 past
// each end.
constexpr float backInOutOvershoot = 2.5949094f;  // 1.70158 * 1.525
constexpr float backInOutOvershootPlusOne = 3.5949094f;
// 2.75 squared, so the first hop, 1 / 2.75 wide, climbs exactly to 1.
constexpr float bounceFactor = 7.5625f;

// The ends are returned outright because some formulas miss them: ExpoIn's would give 2^-10, about
// 0.001, at 0. The circular ones would also take the root of a negative number beyond 1.
template <typename Formula>
float Plain(float p, Formula formula) {
    // Also catches an infinite p, which EaseRoot gets from a positive timer over a zero duration.
    if (p >= 1) return 1;
    if (p <= 0) return 0;
    return formula(p);
}

// The second half mirrors the first: 2 - 2p, written so it stays exact in single precision.
float Trip(Ease::Func plain, float p) {
    if (p <= 0) return 0;
    if (p < 0.5f) return plain(2 * p);
    // At p = 0.75 this is plain(0.5), the same as at p = 0.25. The middle itself, p = 0.5, comes
    // here and gives plain(1).
    if (p < 1) return plain((-2 * p + 1) + 1);
    // A finished trip rests at 0, so a pass eased by it ends at the value it started from.
    return 0;
}

// The formula gets q in 0..2 with the halves meeting at q = 1. Both branches must give 0.5 there,
// or the curve jumps in the middle.
template <typename Formula>
float InOut(float p, Formula formula) {
    return Plain(p, [&](float x) { return formula(2 * x); });
}

// Maps t to radians: t = 0 gives -pi/2, and each further 0.45 adds a full turn.
float ElasticAngle(float t) { return ((t - elasticShift) * twoPi) / elasticPeriod; }

}  // namespace

// Still does work: a late last frame at 1.02 comes out as 1.
float Ease::Linear(float p) {
    return Plain(p, [](float x) { return x; });
}

float Ease::QuadIn(float p) {
    return Plain(p, [](float x) { return x * x; });
}

float Ease::QuadOut(float p) {
    // Mirrors QuadIn: 0.5 gives 0.75 here and 0.25 there.
    return Plain(p, [](float x) { return -(x * (x - 2)); });
}

float Ease::QuadInOut(float p) {
    return InOut(p, [](float q) {
        if (q < 1) return q * (q * 0.5f);
        // Measured from the middle, unlike the higher powers, which use q - 2. At q = 1.5, t is
        // 0.5 and the result 0.875, matching 0.125 at q = 0.5.
        float t = q - 1;
        return -0.5f * (t * (t - 2) - 1);
    });
}

float Ease::CubicIn(float p) {
    return Plain(p, [](float x) { return x * x * x; });
}

float Ease::CubicOut(float p) {
    return Plain(p, [](float x) {
        // t runs from -1 to 0, so the cube climbs from -1 to 0 and the added 1 lifts it to 0..1.
        float t = x - 1;
        return t * t * t + 1;
    });
}

float Ease::CubicInOut(float p) {
    return InOut(p, [](float q) {
        if (q < 1) return 0.5f * (q * q * q);
        // t runs from -1 to 0 again: q = 1.5 gives 0.5 * (-0.125 + 2) = 0.9375.
        float t = q - 2;
        return 0.5f * (t * t * t + 2);
    });
}

float Ease::QuartIn(float p) {
    return Plain(p, [](float x) { return x * x * x * x; });
}

float Ease::QuartOut(float p) {
    return Plain(p, [](float x) {
        float t = x - 1;
        // An even power loses t's sign, so the result is negated, where the cubic and quintic
        // simply add 1. At x = 0.5 this is 0.9375.
        return -(t * t * t * t - 1);
    });
}

float Ease::QuartInOut(float p) {
    return InOut(p, [](float q) {
        if (q < 1) return 0.5f * (q * q * q * q);
        float t = q - 2;
        // Negated for the same reason; at q = 1, t is -1 and -0.5 * (1 - 2) = 0.5 joins the first
        // half.
        return -0.5f * (t * t * t * t - 2);
    });
}

float Ease::QuintIn(float p) {
    return Plain(p, [](float x) { return x * x * x * x * x; });
}

float Ease::QuintOut(float p) {
    return Plain(p, [](float x) {
        float t = x - 1;
        return t * t * t * t * t + 1;
    });
}

float Ease::QuintInOut(float p) {
    return InOut(p, [](float q) {
        if (q < 1) return 0.5f * (q * q * q * q * q);
        float t = q - 2;
        return 0.5f * (t * t * t * t * t + 2);
    });
}

float Ease::SineIn(float p) {
    // A quarter of a cosine wave: halfway gives 1 - cos(45 degrees), about 0.29.
    return Plain(p, [](float x) { return 1 - std::cos((x * pi) * 0.5f); });
}

float Ease::SineOut(float p) {
    return Plain(p, [](float x) { return std::sin((x * pi) * 0.5f); });
}

float Ease::SineInOut(float p) {
    // Half a cosine wave already eases at both ends, so no split into halves is needed.
    return Plain(p, [](float x) { return -0.5f * (std::cos(x * pi) - 1); });
}

float Ease::ExpoIn(float p) {
    // Doubles with every tenth of progress: 0.9 gives 0.5 and 0.8 gives 0.25.
    return Plain(p, [](float x) { return std::exp2((x - 1) * 10); });
}

float Ease::ExpoOut(float p) {
    return Plain(p, [](float x) { return 1 - std::exp2(x * -10); });
}

float Ease::ExpoInOut(float p) {
    return InOut(p, [](float q) {
        // t is the distance from the middle: q = 0.9 gives 0.25 and q = 1.1 gives 0.75.
        float t = q - 1;
        if (q < 1) return 0.5f * std::exp2(t * 10);
        return 0.5f * (2 - std::exp2(t * -10));
    });
}

float Ease::CircIn(float p) {
    // A quarter circle: x = 0.6 gives 1 - 0.8 = 0.2.
    return Plain(p, [](float x) { return -(std::sqrt(1 - x * x) - 1); });
}

float Ease::CircOut(float p) {
    return Plain(p, [](float x) { return std::sqrt(1 - (x - 1) * (x - 1)); });
}

float Ease::CircInOut(float p) {
    return InOut(p, [](float q) {
        if (q < 1) return -0.5f * (std::sqrt(1 - q * q) - 1);
        return 0.5f * (std::sqrt(1 - (q - 2) * (q - 2)) + 1);
    });
}

float Ease::ElasticIn(float p) {
    // The swing grows towards the end and goes below 0, to about -0.21 at x = 0.775, so users must
    // bear values outside 0..1.
    return Plain(p, [](float x) {
        float t = x - 1;
        return -(std::exp2(t * 10) * std::sin(ElasticAngle(t)));
    });
}

float Ease::ElasticOut(float p) {
    // Starts at 1 * -1 + 1 = 0 and overshoots to about 1.21 at x = 0.225 before settling.
    return Plain(p, [](float x) { return std::exp2(x * -10) * std::sin(ElasticAngle(x)) + 1; });
}

float Ease::ElasticInOut(float p) {
    return InOut(p, [](float q) {
        float t = q - 1;
        float angle = ElasticAngle(t);
        // At the middle the sine is -1, so this half arrives at 0.5 and the other leaves from -0.5
        // + 1 = 0.5.
        if (q < 1) return -0.5f * (std::exp2(t * 10) * std::sin(angle));
        return 0.5f * (std::exp2(t * -10) * std::sin(angle)) + 1;
    });
}

float Ease::BackIn(float p) {
    return Plain(p, [](float x) { return x * x * (backOvershootPlusOne * x - backOvershoot); });
}

float Ease::BackOut(float p) {
    return Plain(p, [](float x) {
        float t = x - 1;
        return t * t * (backOvershootPlusOne * t + backOvershoot) + 1;
    });
}

float Ease::BackInOut(float p) {
    return InOut(p, [](float q) {
        if (q < 1) return 0.5f * (q * q * (backInOutOvershootPlusOne * q - backInOutOvershoot));
        float t = q - 2;
        return 0.5f * (t * t * (backInOutOvershootPlusOne * t + backInOutOvershoot) + 2);
    });
}

float Ease::BounceIn(float p) {
    // BounceOut played backwards and upside down: x = 0.5 gives 1 - 0.765625 = 0.234375.
    return Plain(p, [](float x) { return 1 - BounceOut(1 - x); });
}

// Four parabolic hops over 2.75 segments.
float Ease::BounceOut(float p) {
    return Plain(p, [](float x) {
        // The hops meet at 1, 2 and 2.5 over 2.75, where the value touches 1. Each later hop is
        // centered on its low point, 1/4, 1/16 and then 1/64 below 1; changing one constant alone
        // breaks the joins.
        if (x < 0.36363637f) return bounceFactor * x * x;
        if (x < 0.72727275f) {
            float t = x - 0.54545456f;
            return bounceFactor * t * t + 0.75f;
        }
        if (x < 0.90909094f) {
            float t = x - 0.8181818f;
            return bounceFactor * t * t + 0.9375f;
        }
        float t = x - 0.95454544f;
        return bounceFactor * t * t + 0.984375f;
    });
}

float Ease::BounceInOut(float p) {
    return Plain(p, [](float x) {
        // Each half is a whole bounce curve at half height, so x = 0.25 gives 0.5 * 0.234375,
        // about 0.117.
        if (x < 0.5f) return 0.5f * BounceIn(2 * x);
        return 0.5f * BounceOut(2 * x - 1) + 0.5f;
    });
}

// Each trip needs a function of its own because Func is a bare pointer and cannot carry which
// curve to run.
float Ease::LinearTrip(float p) { return Trip(&Ease::Linear, p); }
float Ease::QuadInTrip(float p) { return Trip(&Ease::QuadIn, p); }
float Ease::QuadOutTrip(float p) { return Trip(&Ease::QuadOut, p); }
float Ease::QuadInOutTrip(float p) { return Trip(&Ease::QuadInOut, p); }
float Ease::CubicInTrip(float p) { return Trip(&Ease::CubicIn, p); }
float Ease::CubicOutTrip(float p) { return Trip(&Ease::CubicOut, p); }
float Ease::CubicInOutTrip(float p) { return Trip(&Ease::CubicInOut, p); }
float Ease::QuartInTrip(float p) { return Trip(&Ease::QuartIn, p); }
float Ease::QuartOutTrip(float p) { return Trip(&Ease::QuartOut, p); }
float Ease::QuartInOutTrip(float p) { return Trip(&Ease::QuartInOut, p); }
float Ease::QuintInTrip(float p) { return Trip(&Ease::QuintIn, p); }
float Ease::QuintOutTrip(float p) { return Trip(&Ease::QuintOut, p); }
float Ease::QuintInOutTrip(float p) { return Trip(&Ease::QuintInOut, p); }
float Ease::SineInTrip(float p) { return Trip(&Ease::SineIn, p); }
float Ease::SineOutTrip(float p) { return Trip(&Ease::SineOut, p); }
float Ease::SineInOutTrip(float p) { return Trip(&Ease::SineInOut, p); }
float Ease::ExpoInTrip(float p) { return Trip(&Ease::ExpoIn, p); }
float Ease::ExpoOutTrip(float p) { return Trip(&Ease::ExpoOut, p); }
float Ease::ExpoInOutTrip(float p) { return Trip(&Ease::ExpoInOut, p); }
float Ease::CircInTrip(float p) { return Trip(&Ease::CircIn, p); }
float Ease::CircOutTrip(float p) { return Trip(&Ease::CircOut, p); }
float Ease::CircInOutTrip(float p) { return Trip(&Ease::CircInOut, p); }
float Ease::ElasticInTrip(float p) { return Trip(&Ease::ElasticIn, p); }
float Ease::ElasticOutTrip(float p) { return Trip(&Ease::ElasticOut, p); }
float Ease::ElasticInOutTrip(float p) { return Trip(&Ease::ElasticInOut, p); }
float Ease::BackInTrip(float p) { return Trip(&Ease::BackIn, p); }
float Ease::BackOutTrip(float p) { return Trip(&Ease::BackOut, p); }
float Ease::BackInOutTrip(float p) { return Trip(&Ease::BackInOut, p); }
float Ease::BounceInTrip(float p) { return Trip(&Ease::BounceIn, p); }
float Ease::BounceOutTrip(float p) { return Trip(&Ease::BounceOut, p); }
float Ease::BounceInOutTrip(float p) { return Trip(&Ease::BounceInOut, p); }

const std::unordered_map<EaseType, Ease::Func>& Ease::funcDict() {
    // A new EaseType needs an entry here, or GetFunc throws for it.
    static const std::unordered_map<EaseType, Func> dict{
        {EaseType::LinearTrip, &Ease::LinearTrip},
        {EaseType::QuadInTrip, &Ease::QuadInTrip},
        {EaseType::QuadOutTrip, &Ease::QuadOutTrip},
        {EaseType::QuadInOutTrip, &Ease::QuadInOutTrip},
        {EaseType::CubicInTrip, &Ease::CubicInTrip},
        {EaseType::CubicOutTrip, &Ease::CubicOutTrip},
        {EaseType::CubicInOutTrip, &Ease::CubicInOutTrip},
        {EaseType::QuartInTrip, &Ease::QuartInTrip},
        {EaseType::QuartOutTrip, &Ease::QuartOutTrip},
        {EaseType::QuartInOutTrip, &Ease::QuartInOutTrip},
        {EaseType::QuintInTrip, &Ease::QuintInTrip},
        {EaseType::QuintOutTrip, &Ease::QuintOutTrip},
        {EaseType::QuintInOutTrip, &Ease::QuintInOutTrip},
        {EaseType::SineInTrip, &Ease::SineInTrip},
        {EaseType::SineOutTrip, &Ease::SineOutTrip},
        {EaseType::SineInOutTrip, &Ease::SineInOutTrip},
        {EaseType::ExpoInTrip, &Ease::ExpoInTrip},
        {EaseType::ExpoOutTrip, &Ease::ExpoOutTrip},
        {EaseType::ExpoInOutTrip, &Ease::ExpoInOutTrip},
        {EaseType::CircInTrip, &Ease::CircInTrip},
        {EaseType::CircOutTrip, &Ease::CircOutTrip},
        {EaseType::CircInOutTrip, &Ease::CircInOutTrip},
        {EaseType::ElasticInTrip, &Ease::ElasticInTrip},
        {EaseType::ElasticOutTrip, &Ease::ElasticOutTrip},
        {EaseType::ElasticInOutTrip, &Ease::ElasticInOutTrip},
        {EaseType::BackInTrip, &Ease::BackInTrip},
        {EaseType::BackOutTrip, &Ease::BackOutTrip},
        {EaseType::BackInOutTrip, &Ease::BackInOutTrip},
        {EaseType::BounceInTrip, &Ease::BounceInTrip},
        {EaseType::BounceOutTrip, &Ease::BounceOutTrip},
        {EaseType::BounceInOutTrip, &Ease::BounceInOutTrip},
        {EaseType::Linear, &Ease::Linear},
        {EaseType::QuadIn, &Ease::QuadIn},
        {EaseType::QuadOut, &Ease::QuadOut},
        {EaseType::QuadInOut, &Ease::QuadInOut},
        {EaseType::CubicIn, &Ease::CubicIn},
        {EaseType::CubicOut, &Ease::CubicOut},
        {EaseType::CubicInOut, &Ease::CubicInOut},
        {EaseType::QuartIn, &Ease::QuartIn},
        {EaseType::QuartOut, &Ease::QuartOut},
        {EaseType::QuartInOut, &Ease::QuartInOut},
        {EaseType::QuintIn, &Ease::QuintIn},
        {EaseType::QuintOut, &Ease::QuintOut},
        {EaseType::QuintInOut, &Ease::QuintInOut},
        {EaseType::SineIn, &Ease::SineIn},
        {EaseType::SineOut, &Ease::SineOut},
        {EaseType::SineInOut, &Ease::SineInOut},
        {EaseType::ExpoIn, &Ease::ExpoIn},
        {EaseType::ExpoOut, &Ease::ExpoOut},
        {EaseType::ExpoInOut, &Ease::ExpoInOut},
        {EaseType::CircIn, &Ease::CircIn},
        {EaseType::CircOut, &Ease::CircOut},
        {EaseType::CircInOut, &Ease::CircInOut},
        {EaseType::ElasticIn, &Ease::ElasticIn},
        {EaseType::ElasticOut, &Ease::ElasticOut},
        {EaseType::ElasticInOut, &Ease::ElasticInOut},
        {EaseType::BackIn, &Ease::BackIn},
        {EaseType::BackOut, &Ease::BackOut},
        {EaseType::BackInOut, &Ease::BackInOut},
        {EaseType::BounceIn, &Ease::BounceIn},
        {EaseType::BounceOut, &Ease::BounceOut},
        {EaseType::BounceInOut, &Ease::BounceInOut},
    };
    return dict;
}

// A failed lookup must not yield null, which EaseRoot would take for linear progress.
Ease::Func Ease::GetFunc(EaseType type) { return funcDict().at(type); }
