#include "game/tutorial/TutorialTip.h"

#include "game/core/GameObjectPool.h"
#include "game/data/Language.h"
#include "game/flow/CommonUtil.h"
#include "game/layout/MainCanvas.h"
#include "game/layout/ScreenUnit.h"
#include "game/tutorial/FireOnce.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<TutorialTip> kTutorialTip("TutorialTip", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("contentTxt", &TutorialTip::contentTxt);
    c.Field("nextTxt", &TutorialTip::nextTxt);
    c.Field("nextBtn", &TutorialTip::nextBtn);
});

void PlayPlop() { CommonUtil::PlayPlop(1); }
}  // namespace

TutorialTip* TutorialTip::Create(rt::Transform* parent) {
    return GameObjectPool::Instantiate<TutorialTip>("UI/TutorialTip",
                                                    parent ? parent : MainCanvas::GetTrans());
}

void TutorialTip::Awake() {
    rectTrans = gameObject()->rectTransform();
    if (!nextBtn) return;
    nextBtn->onClick.AddListener(&PlayPlop);
    nextBtn->onClick.AddListener(this, &TutorialTip::OnClickNext);
}

void TutorialTip::Show(std::string_view str, rt::Vector2 pivot, rt::Vector3 pos, rt::Vector3 offset,
                       std::optional<SimpleEvent::Listener> callback) {
    if (contentTxt) Vantora::Language::SetStr(contentTxt, str);
    if (nextTxt) Vantora::Language::SetStr(nextTxt, "Tutorial", "next");
    if (rectTrans) rectTrans->setPivot(pivot);
    transform()->setPosition(pos + offset * ScreenUnit::unit());
    if (callback) onClickNext.AddListener(*callback);
    if (nextBtn) nextBtn->gameObject()->SetActive(callback.has_value());
}

void TutorialTip::Close() {
    onClickNext.RemoveAllListeners();
    Recycle();
}

void TutorialTip::OnClickNext() { FireOnce(onClickNext); }
