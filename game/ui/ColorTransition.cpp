#include "game/ui/ColorTransition.h"

#include "game/core/DelayCall.h"
#include "game/core/GameObjectPool.h"
#include "game/layout/MainCanvas.h"
#include "game/tween/EaseImage.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Image.h"

namespace {
const rt::ComponentClass<ColorTransition> kColorTransition("ColorTransition", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("img", &ColorTransition::img);
});
}  // namespace

ColorTransition* ColorTransition::Create() {
    return GameObjectPool::Instantiate<ColorTransition>("UI/ColorTransition", MainCanvas::GetTop());
}

void ColorTransition::Init(float duration, rt::Color color, std::optional<SimpleEvent::Listener> callback) {
    instance = this;
    if (!ease) {
        ease = EaseImage::Create();
        ease->image = img;
    }
    if (callback) onFinish.AddListener(std::move(*callback));
    ease->autoDestroy = false;
    ease->Play(duration, {color.r, color.g, color.b, 0}, color, EaseType::QuadIn,
               SimpleEvent::Listener(this, &ColorTransition::OnFinished));
}

void ColorTransition::Close() {
    // Never shown: nothing to fade.
    if (!ease) return Recycle();
    ease->PlayBackward(SimpleEvent::Listener(this, &ColorTransition::Recycle));
}

void ColorTransition::Recycle() {
    MonoUI::Recycle();
    // A newer transition may have started while this one faded out: it keeps its place.
    if (instance == this) instance = nullptr;
}

void ColorTransition::OnFinished() {
    DelayCall::AfterFrames(DelayCall::DelayCallDelegate(this, &ColorTransition::RaiseFinish), 1);
}

void ColorTransition::RaiseFinish() {
    onFinish.Invoke();
    onFinish.RemoveAllListeners();
}
