#pragma once
#include "game/core/MonoUI.h"
#include "runtime/core/Color.h"
#include "runtime/core/Ref.h"

namespace rt {
class Image;
class Transform;
}  // namespace rt

// The full-screen dimming layer behind a modal panel. Its fades run on unscaled time, so it also
// animates while the game is paused; its image catches the clicks meant for what lies beneath.
class ColorMask : public MonoUI {
public:
    // The full-screen image tinted with the mask color, set on the template.
    rt::Image* img = nullptr;

    // Taken from the pool under `parent`, or under the main canvas's middle layer when none.
    static ColorMask* Create(rt::Transform* parent = nullptr);
    // The mask initialised last; it stays so after that mask is recycled.
    static ColorMask* GetInstance() { return instance.get(); }

    void Init(rt::Color color);
    // 0.25 s from clear to shown; clear from the first frame on.
    void FadeIn();
    // 0.25 s from shown to clear, then it recycles itself.
    void FadeOut();
    // Recycles at once.
    void Close() { Recycle(); }

private:
    static inline rt::Ref<ColorMask> instance;
};
