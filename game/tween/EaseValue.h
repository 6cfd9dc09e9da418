#pragma once
#include <functional>
#include <utility>

#include "game/tween/EaseRoot.h"
#include "game/tween/EaseType.h"

// A tween of one kind of value V: from `begin` to `end`, combined with `origin`. A provider, when set,
// is asked anew on every step in place of its field, so the tween can follow a value that moves.
template <class V>
class EaseValue : public EaseRoot {
public:
    using Provider = std::function<V()>;

    V origin;
    V begin{};
    V end{};
    Provider originFunc;
    Provider beginFunc;
    Provider endFunc;

    // Leaves origin, the providers, unscale and autoDestroy as they are.
    void Play(float seconds, V from, V to, EaseType type, Callback callback = std::nullopt) {
        duration = seconds;
        begin = std::move(from);
        end = std::move(to);
        func = Ease::GetFunc(type);
        PlayForward(std::move(callback));
    }

    V GetOrigin() const { return originFunc ? originFunc() : origin; }
    V GetBegin() const { return beginFunc ? beginFunc() : begin; }
    V GetEnd() const { return endFunc ? endFunc() : end; }

    // The event is raised before the value is written. A backward pass runs from end to begin with the
    // same curve shape; it is not the forward pass reversed in time.
    void OnTransitionForward(float t) override {
        EaseRoot::OnTransitionForward(t);
        const V from = GetBegin();
        const V to = GetEnd();
        Write(Combine(GetOrigin(), Interpolate(from, to, t)));
    }
    void OnTransitionBackward(float t) override {
        EaseRoot::OnTransitionBackward(t);
        const V from = GetEnd();
        const V to = GetBegin();
        Write(Combine(GetOrigin(), Interpolate(from, to, t)));
    }

protected:
    explicit EaseValue(V initialOrigin) : origin(std::move(initialOrigin)) {}

    // t is not clamped, so overshooting curves overshoot the value too.
    virtual V Interpolate(const V& from, const V& to, float t) const = 0;
    virtual V Combine(const V& base, const V& value) const = 0;
    // Hands the combined value to the player's own setter.
    virtual void Write(const V& value) = 0;
};
