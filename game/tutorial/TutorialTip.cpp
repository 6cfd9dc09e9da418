#include "game/tutorial/TutorialTip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    c.Field("tail", &TutorialTip::tail);
});

// The bubble's layout in canvas units: its sprite's outline lies 5 units inside its rectangle.
constexpr float kSidePadding = 34;
constexpr float kTopPadding = 30;
constexpr float kBottomPadding = 28;
constexpr float kNextGap = 16;
constexpr float kLeastWidth = 250;
constexpr float kMostWidth = 440;
constexpr float kScreenMargin = 12;
// Room for the text rounding to whole pixels, so that its lines break where they were measured.
constexpr float kTextSlack = 8;
// How far the tail's top sits inside the rectangle (its base then meets the outline), how near a
// corner it may go, and how far it may lean from square to its side.
constexpr float kTailInset = 19;
constexpr float kTailCornerRoom = 50;
constexpr float kTailMostLean = 0.8f;  // radians

void PlayPlop() { CommonUtil::PlayPlop(1); }

rt::Vector2 ToCanvas(rt::Vector3 world) {
    const rt::RectTransform* canvas = MainCanvas::GetRectTrans();
    if (!canvas) return {world.x, world.y};
    const rt::Vector3 local = canvas->InverseTransformPoint(world);
    return {local.x, local.y};
}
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
    const rt::Vector3 at = pos + offset * ScreenUnit::unit();
    transform()->setPosition(at);
    if (callback) onClickNext.AddListener(*callback);
    if (nextBtn) nextBtn->gameObject()->SetActive(callback.has_value());
    // With no offset the pivot point is itself what the tip is about: the tail points out of that side.
    const rt::Vector3 outwards{2 * pivot.x - 1, 2 * pivot.y - 1, 0};
    _aim = offset.x == 0 && offset.y == 0 ? at + outwards : pos;
    FitContent(RoomBeside(pivot));
    KeepOnScreen();
    AimTail();
}

float TutorialTip::RoomBeside(rt::Vector2 pivot) const {
    const rt::RectTransform* canvas = MainCanvas::GetRectTrans();
    if (!canvas) return kMostWidth;
    const rt::Rect screen = canvas->rect();
    const float x = ToCanvas(transform()->position()).x;
    float room = screen.width;
    if (pivot.x >= 1) room = x - screen.x;
    if (pivot.x <= 0) room = screen.max().x - x;
    return room - kScreenMargin;
}

void TutorialTip::FitContent(float maxWidth) {
    if (!rectTrans) return;
    const bool withNext = nextBtn && nextBtn->gameObject()->activeSelf();
    const float width = std::clamp(maxWidth, kLeastWidth, kMostWidth);
    rt::Vector2 text = contentTxt ? contentTxt->PreferredSize(width - 2 * kSidePadding) : rt::Vector2::zero();
    text = {std::min(text.x + kTextSlack, width - 2 * kSidePadding), text.y + kTextSlack};
    float height = kTopPadding + text.y + kBottomPadding;
    if (withNext) height += kNextGap + nextBtn->gameObject()->rectTransform()->rect().height;
    if (contentTxt) {
        rt::RectTransform* content = contentTxt->rectTransform();
        content->setAnchoredPosition({0, -kTopPadding});
        content->setSizeDelta(text);
    }
    if (withNext) nextBtn->gameObject()->rectTransform()->setAnchoredPosition({0, kBottomPadding});
    const float least = withNext ? kLeastWidth : 0;
    rectTrans->setSizeDelta({std::max(text.x + 2 * kSidePadding, least), height});
}

void TutorialTip::KeepOnScreen() {
    const rt::RectTransform* canvas = MainCanvas::GetRectTrans();
    if (!canvas || !rectTrans) return;
    const rt::Rect screen = canvas->rect();
    rt::Vector3 corners[4];
    rectTrans->GetWorldCorners(corners);
    const float left = ToCanvas(corners[0]).x, right = ToCanvas(corners[2]).x;
    float shift = 0;
    if (right > screen.max().x - kScreenMargin) shift = screen.max().x - kScreenMargin - right;
    if (left + shift < screen.x + kScreenMargin) shift = screen.x + kScreenMargin - left;
    if (shift == 0) return;
    const rt::Vector3 from = canvas->TransformPoint({0, 0, 0}), to = canvas->TransformPoint({shift, 0, 0});
    transform()->setPosition(transform()->position() + (to - from));
}

void TutorialTip::LateUpdate() { AimTail(); }

void TutorialTip::AimTail() {
    if (!tail || !rectTrans) return;
    const rt::Rect body = rectTrans->rect();
    const rt::Vector3 local = rectTrans->InverseTransformPoint(_aim);
    const rt::Vector2 aim{local.x, local.y};
    const float beyond[4] = {body.x - aim.x, aim.x - body.max().x, body.y - aim.y, aim.y - body.max().y};
    const int side = static_cast<int>(std::max_element(beyond, beyond + 4) - beyond);
    tail->gameObject()->SetActive(beyond[side] > 0);
    if (beyond[side] <= 0) return;
    // On the side facing the aim, as near to it as the rounded corners allow.
    const rt::Vector2 normal = side == 0   ? rt::Vector2{-1, 0}
                               : side == 1 ? rt::Vector2{1, 0}
                               : side == 2 ? rt::Vector2{0, -1}
                                           : rt::Vector2{0, 1};
    const auto along = [](float value, float low, float high) {
        return low < high ? std::clamp(value, low, high) : (low + high) / 2;
    };
    rt::Vector2 base;
    if (side < 2)
        base = {side == 0 ? body.x : body.max().x,
                along(aim.y, body.y + kTailCornerRoom, body.max().y - kTailCornerRoom)};
    else
        base = {along(aim.x, body.x + kTailCornerRoom, body.max().x - kTailCornerRoom),
                side == 2 ? body.y : body.max().y};
    const float square = std::atan2(normal.y, normal.x);
    float lean = std::atan2(aim.y - base.y, aim.x - base.x) - square;
    lean = std::remainder(lean, 2 * std::numbers::pi_v<float>);
    const float angle = square + std::clamp(lean, -kTailMostLean, kTailMostLean);
    const rt::Vector2 top = base - normal * kTailInset;
    tail->setPosition(rectTrans->TransformPoint({top.x, top.y, 0}));
    // The tail's picture points down.
    tail->setLocalEulerAngles({0, 0, angle * 180 / std::numbers::pi_v<float> + 90});
}

void TutorialTip::Close() {
    onClickNext.RemoveAllListeners();
    Recycle();
}

void TutorialTip::OnClickNext() { FireOnce(onClickNext); }
