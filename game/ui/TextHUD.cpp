#include "game/ui/TextHUD.h"

#include "game/core/GameObjectPool.h"
#include "game/data/Language.h"
#include "game/flow/GameTime.h"
#include "game/layout/BackgroundCanvas.h"
#include "game/tween/EaseCanvas.h"
#include "runtime/core/Transform.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<TextHUD> kTextHUD("TextHUD", [](auto& c) {
    c.Inherit("MonoRoot");
    c.Field("txt", &TextHUD::txt);
});

constexpr float kStaySeconds = 2;
constexpr float kFadeSeconds = 0.25f;
}  // namespace

TextHUD* TextHUD::Create() {
    return GameObjectPool::Instantiate<TextHUD>("UI/TextHUD", BackgroundCanvas::GetBottom());
}

void TextHUD::Init(const std::string& str, const rt::Transform* target) {
    // Built from language texts, so it takes the language's font.
    Vantora::Language::SetStr(txt, str);
    transform()->setPosition(target->position());
    timer = 0;
    duration = kStaySeconds;
    updateAction = &TextHUD::UpdateStay;
}

void TextHUD::Update() {
    if (updateAction) (this->*updateAction)();
}

void TextHUD::UpdateStay() {
    timer += GameTime::deltaTime();
    if (timer < duration) return;
    EaseCanvas::Create(this)->Play(kFadeSeconds, 1, 0, EaseType::QuadOut,
                                   SimpleEvent::Listener(this, &TextHUD::OnFaded));
    updateAction = nullptr;
}

void TextHUD::OnFaded() {
    // The pool hands it out again fully shown.
    if (auto* group = GetComponent<rt::CanvasGroup>()) group->setAlpha(1);
    Recycle();
}
