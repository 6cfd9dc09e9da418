#include "game/ui/MainSetting.h"

#include "game/data/GameSession.h"
#include "game/flow/CommonUtil.h"
#include "game/ui/MainModal.h"
#include "game/ui/MorePanel.h"
#include "runtime/core/GameObject.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"

namespace {
const rt::ComponentClass<MainSetting> kMainSetting("MainSetting", [](auto& c) {
    c.Field("messageBtn", &MainSetting::messageBtn);
    c.Field("musicBtn", &MainSetting::musicBtn);
    c.Field("soundBtn", &MainSetting::soundBtn);
    c.Field("musicPurpleImg", &MainSetting::musicPurpleImg);
    c.Field("musicGreyImg", &MainSetting::musicGreyImg);
    c.Field("soundYellowImg", &MainSetting::soundYellowImg);
    c.Field("soundGreyImg", &MainSetting::soundGreyImg);
});

void PlayBubbleButton() { CommonUtil::PlayBubbleButton(1); }
void PlayBubble() { CommonUtil::PlayBubble(1); }

void Show(rt::Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}
}  // namespace

void MainSetting::Awake() {
    if (messageBtn) messageBtn->onClick.AddListener(&PlayBubbleButton);
    for (rt::Button* button : {musicBtn, soundBtn})
        if (button) button->onClick.AddListener(&PlayBubble);
}

void MainSetting::Init() {
    Listen(true);
    RefreshImages();
}

void MainSetting::Close() { Listen(false); }

void MainSetting::RefreshImages() {
    const SettingData& settings = GameSession::settingData;
    Show(musicPurpleImg, settings.playMusic);
    Show(musicGreyImg, !settings.playMusic);
    Show(soundYellowImg, settings.playSound);
    Show(soundGreyImg, !settings.playSound);
}

void MainSetting::OnClickMusic() {
    GameSession::settingData.SetMusic(!GameSession::settingData.playMusic);
    RefreshImages();
}

void MainSetting::OnClickSound() {
    GameSession::settingData.SetSound(!GameSession::settingData.playSound);
    RefreshImages();
}

void MainSetting::OnClickMessage() {
    MainModal::Open(
        []() -> MonoRoot* {
            MorePanel* panel = MorePanel::Create();
            if (panel) panel->Init();
            return panel;
        },
        MainModal::ByCloseButton<MorePanel>());
}

void MainSetting::Listen(bool on) {
    struct Binding {
        rt::Button* button;
        void (MainSetting::*action)();
    };
    for (const Binding& each :
         {Binding{messageBtn, &MainSetting::OnClickMessage}, Binding{musicBtn, &MainSetting::OnClickMusic},
          Binding{soundBtn, &MainSetting::OnClickSound}}) {
        if (!each.button) continue;
        if (on) {
            each.button->onClick.AddListener(this, each.action);
        } else {
            each.button->onClick.RemoveListener(this, each.action);
        }
    }
}
