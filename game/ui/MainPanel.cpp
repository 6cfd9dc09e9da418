#include "game/ui/MainPanel.h"

#include "game/core/GameObjectPool.h"
#include "game/flow/CommonUtil.h"
#include "game/layout/MainCanvas.h"
#include "game/ui/MainPage.h"
#include "game/ui/MainSetting.h"
#include "game/ui/MainToolbar.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<MainPanel> kMainPanel("MainPanel", [](auto& c) {
    c.Inherit("MonoUI");
    c.Field("titleTxt", &MainPanel::titleTxt);
    c.Field("treeBtn", &MainPanel::treeBtn);
});

void PlayBubble() { CommonUtil::PlayBubble(1); }
}  // namespace

MainPanel* MainPanel::Create() {
    return GameObjectPool::Instantiate<MainPanel>("UI/Main/MainPanel", MainCanvas::GetMiddle());
}

void MainPanel::Awake() {
    page = GetComponent<MainPage>();
    toolbar = GetComponent<MainToolbar>();
    setting = GetComponent<MainSetting>();
    if (treeBtn) treeBtn->onClick.AddListener(&PlayBubble);
}

void MainPanel::Init() {
    instance = this;
    if (page) page->Init();
    if (toolbar) toolbar->Init();
    if (setting) setting->Init();
}

void MainPanel::Close() {
    if (page) page->Close();
    if (toolbar) toolbar->Close();
    if (setting) setting->Close();
    Recycle();
}
