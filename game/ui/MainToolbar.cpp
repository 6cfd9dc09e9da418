#include "game/ui/MainToolbar.h"

#include "game/flow/CommonUtil.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace {
const rt::ComponentClass<MainToolbar> kMainToolbar("MainToolbar", [](auto& c) {
    c.Field("lifeTxt", &MainToolbar::lifeTxt);
    c.Field("coinTxt", &MainToolbar::coinTxt);
    c.Field("addLifeBtn", &MainToolbar::addLifeBtn);
    c.Field("addCoinBtn", &MainToolbar::addCoinBtn);
});

void PlayBubbleLight() { CommonUtil::PlayBubbleLight(1); }
}  // namespace

void MainToolbar::Awake() {
    for (rt::Button* button : {addLifeBtn, addCoinBtn})
        if (button) button->onClick.AddListener(&PlayBubbleLight);
}

void MainToolbar::Init() {
    if (addLifeBtn) addLifeBtn->onClick.AddListener(this, &MainToolbar::OnClickLife);
    if (addCoinBtn) addCoinBtn->onClick.AddListener(this, &MainToolbar::OnClickCoin);
}

void MainToolbar::Close() {
    if (addLifeBtn) addLifeBtn->onClick.RemoveListener(this, &MainToolbar::OnClickLife);
    if (addCoinBtn) addCoinBtn->onClick.RemoveListener(this, &MainToolbar::OnClickCoin);
}
