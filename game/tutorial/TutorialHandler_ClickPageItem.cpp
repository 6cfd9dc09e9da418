#include "game/tutorial/TutorialHandler_ClickPageItem.h"

#include "game/data/Language.h"
#include "game/flow/HandlerRegistry.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialTip.h"
#include "game/ui/MainPage.h"
#include "game/ui/MainPageItem.h"
#include "game/ui/MainPanel.h"
#include "runtime/core/Transform.h"
#include "runtime/ui/Button.h"

namespace {
const HandlerRegistry<TutorialHandler>::Registrar<TutorialHandler_ClickPageItem> kRegistrar(
    "TutorialHandler_ClickPageItem");
}  // namespace

void TutorialHandler_ClickPageItem::OnClickMask() {
    TutorialHandler_ClickButton::OnClickMask();
    parent->SetState(TutorialState::ClickBegin);
}

rt::Button* TutorialHandler_ClickPageItem::GetButton() {
    const MainPanel* panel = MainPanel::GetInstance();
    if (!panel || !panel->page || panel->page->items.empty() || !panel->page->items[0]) return nullptr;
    return panel->page->items[0]->button;
}

void TutorialHandler_ClickPageItem::AdjustTip(TutorialTip* tip) {
    if (!button) return;
    // Under the first row, its tail up at the button: beside it the tip would hide the next level.
    tip->Show(Vantora::Language::GetStr("Tutorial", "select_level"), {0, 1}, button->transform()->position(),
              {-0.8f, -1.65f, 0}, std::nullopt);
}
