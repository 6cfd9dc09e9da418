#pragma once
#include <optional>

#include "game/core/MonoUI.h"
#include "game/core/SimpleEvent.h"
#include "runtime/core/Color.h"
#include "runtime/core/Ref.h"

namespace rt {
class Image;
}
class EaseImage;

// A full-screen color over every panel: it fades in, lets the caller switch screens while the screen
// is covered, and fades out once the next screen is ready. Its image catches every click meanwhile.
class ColorTransition : public MonoUI {
public:
    // The full-screen image, set on the template.
    rt::Image* img = nullptr;
    // Fired once per transition, one frame after the screen is covered.
    SimpleEvent onFinish;
    // Made by the first Init and kept across recycling, so every transition of this object reuses it.
    rt::Ref<EaseImage> ease;

    // Taken from the pool under the main canvas's top layer; Init starts it.
    static ColorTransition* Create();
    // The transition showing now (the one initialised last, until it has faded out).
    static ColorTransition* GetInstance() { return instance.get(); }

    // Fades from the transparent form of the color to the color in `duration` seconds of game time;
    // the callback, if any, runs once, one frame after the screen is covered.
    void Init(float duration, rt::Color color, std::optional<SimpleEvent::Listener> callback = std::nullopt);
    // Fades back to transparent over the same time and recycles at the end.
    void Close();
    void Recycle() override;

private:
    void OnFinished();
    void RaiseFinish();

    static inline rt::Ref<ColorTransition> instance;
};
