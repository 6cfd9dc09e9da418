#include "game/ui/NoLollipopBanner.h"

#include "game/core/GameObjectPool.h"
#include "game/data/Language.h"
#include "game/flow/CommonUtil.h"
#include "game/layout/MainCanvas.h"
#include "game/ui/PausePanel.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<NoLollipopBanner> kNoLollipopBanner("NoLollipopBanner", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("messageTxt", &NoLollipopBanner::messageTxt);
    c.Field("replayTxt", &NoLollipopBanner::replayTxt);
    c.Field("replayBtn", &NoLollipopBanner::replayBtn);
});

void PlayBubble() { CommonUtil::PlayBubble(1); }
}  // namespace

NoLollipopBanner* NoLollipopBanner::Create() {
    return GameObjectPool::Instantiate<NoLollipopBanner>("UI/NoLollipopBanner", MainCanvas::GetMiddle());
}

void NoLollipopBanner::Awake() {
    if (replayBtn) replayBtn->onClick.AddListener(&PlayBubble);
}

void NoLollipopBanner::Init(bool wonAtTimeUp) {
    const int message = wonAtTimeUp ? 2 : 1;
    if (message == _shown) return;
    if (_shown == 0 && replayBtn) replayBtn->onClick.AddListener(this, &NoLollipopBanner::OnClickReplay);
    _shown = message;
    if (messageTxt)
        Vantora::Language::SetStr(messageTxt, "Battle", wonAtTimeUp ? "won_at_time_up" : "no_lollipops");
    if (replayTxt) Vantora::Language::SetStr(replayTxt, "Public", "replay");
}

void NoLollipopBanner::Close() {
    if (replayBtn) replayBtn->onClick.RemoveListener(this, &NoLollipopBanner::OnClickReplay);
    _shown = 0;
    Recycle();
}

void NoLollipopBanner::OnClickReplay() { PausePanel::ReplayBattle(); }
