#include "game/autoplay/MenuPlayer.h"

#include "game/data/GameSession.h"
#include "game/data/MainPageItemData.h"
#include "game/flow/CommonUtil.h"
#include "game/flow/GameController.h"
#include "game/flow/GameWinHandler.h"
#include "game/layout/MainCamera.h"
#include "game/ui/InfoPanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/MainPage.h"
#include "game/ui/MainPageItem.h"
#include "game/ui/MainPanel.h"
#include "game/ui/WinPanel.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Time.h"
#include "runtime/input/InputServer.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Button.h"

namespace {

bool Shown(const rt::Component* component) {
    return component && component->gameObject()->activeInHierarchy();
}

}  // namespace

MenuPlayer* MenuPlayer::Create(bool replaying) {
    auto* player = rt::GameObject::Create("MenuPlayer")->AddComponent<MenuPlayer>();
    player->_replaying = replaying;
    return player;
}

void MenuPlayer::Update() {
    // The demonstration shows the game itself, not its first-run lesson; a replay skips it alike.
    if (GameSession::userData.tutorial) GameSession::userData.SetTutorial(false);
    if (_replaying) return;
    rt::InputServer& input = rt::Engine::Current().GetSubsystem<rt::InputServer>();
    if (_pressed) {
        input.ReleaseMouse(*_pressed);
        _pressed.reset();
        return;
    }
    rt::Button* button = CommonUtil::IsTransiting() ? nullptr : Choose();
    if (button != _seen.get()) {
        _seen = button;
        _waited = 0;
        return;
    }
    if (!button) return;
    _waited += rt::Time::unscaledDeltaTime();
    if (_waited < kPause) return;
    _pressed = ScreenOf(button);
    input.PressMouse(*_pressed);
    _seen = nullptr;
}

rt::Button* MenuPlayer::Choose() const {
    if (InfoPanel* info = InfoPanel::GetInstance(); Shown(info) && Shown(info->beginBtn))
        return info->beginBtn;
    if (LosePanel* lose = LosePanel::GetInstance(); Shown(lose)) return lose->replayBtn;
    GameController* controller = GameController::GetInstance();
    if (auto* win = controller ? dynamic_cast<GameWinHandler*>(controller->currentHandler) : nullptr)
        return Shown(win->winPanel.get()) ? win->winPanel->nextBtn : nullptr;
    MainPanel* main = MainPanel::GetInstance();
    if (!Shown(main) || !main->page) return nullptr;
    MainPageItem* chosen = nullptr;
    for (const auto& ref : main->page->items) {
        MainPageItem* item = ref.get();
        if (!item || !item->itemData) continue;
        if (!chosen) chosen = item;
        if (item->itemData->IsNew()) chosen = item;
    }
    return chosen && Shown(chosen) ? chosen->button : nullptr;
}

rt::Vector2 MenuPlayer::ScreenOf(const rt::Button* button) {
    const rt::RectTransform* rect = button->gameObject()->rectTransform();
    const rt::Vector2 middle = rect->rect().center();
    const rt::Vector3 at =
        MainCamera::GetCamera()->WorldToScreenPoint(rect->TransformPoint({middle.x, middle.y, 0}));
    return {at.x, at.y};
}
