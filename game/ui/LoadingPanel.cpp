#include "game/ui/LoadingPanel.h"

#include "game/core/GameObjectPool.h"
#include "game/data/Language.h"
#include "game/layout/MainCanvas.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<LoadingPanel> kLoadingPanel("LoadingPanel", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("txt", &LoadingPanel::txt);
});
}  // namespace

LoadingPanel* LoadingPanel::Create() {
    return GameObjectPool::Instantiate<LoadingPanel>("UI/LoadingPanel", MainCanvas::GetMiddle());
}

void LoadingPanel::Init() {
    if (txt) Vantora::Language::SetStr(txt, "Public", "loading");
}
