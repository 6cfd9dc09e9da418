#include "game/flow/GameLoseHandler.h"

#include "game/audio/LongAudio.h"
#include "game/audio/MusicManager.h"
#include "game/core/GameObjectPool.h"
#include "game/flow/CommonUtil.h"
#include "game/flow/HandlerRegistry.h"
#include "game/ui/ColorTransition.h"
#include "game/ui/LosePanel.h"
#include "runtime/ui/Button.h"

namespace {
const HandlerRegistry<GameHandler>::Registrar<GameLoseHandler> kRegistrar("GameLoseHandler");
}  // namespace

void GameLoseHandler::Begin() {
    CommonUtil::PlayPlop(1);
    longAudios.clear();
    PlayLong("Audio/UI/Thunder", false);
    PlayLong("Audio/UI/Rain", true);
    if (ColorTransition* transition = ColorTransition::GetInstance()) transition->Close();
    losePanel = LosePanel::Create();
    if (losePanel) {
        losePanel->Init();
        ListenToButtons(true);
    }
    backgrounds.clear();
    for (rt::GameObject* background : CommonUtil::GetLoseBackgrounds()) backgrounds.emplace_back(background);
    if (MusicManager* music = MusicManager::GetInstance()) music->Pause();
}

void GameLoseHandler::End() {
    if (losePanel) {
        losePanel->Close();
        ListenToButtons(false);
    }
    losePanel = nullptr;
    for (const auto& background : backgrounds) GameObjectPool::Recycle(background.get());
    backgrounds.clear();
    // However the screen was left, the rain does not follow the player.
    StopAudios();
    if (MusicManager* music = MusicManager::GetInstance()) music->Unpause();
}

void GameLoseHandler::StopAudios() {
    for (const auto& audio : longAudios)
        if (LongAudio* sound = audio.get()) sound->FadeOut(SimpleEvent::Listener(sound, &MonoRoot::Recycle));
    longAudios.clear();
}

void GameLoseHandler::PlayLong(const char* path, bool loop) {
    LongAudio* audio = LongAudio::Create();
    if (!audio) return;
    audio->Play(path, loop, 1);
    longAudios.emplace_back(audio);
}

void GameLoseHandler::ListenToButtons(bool on) {
    for (rt::Button* button : {losePanel->replayBtn, losePanel->returnBtn}) {
        if (!button) continue;
        if (on) {
            button->onClick.AddListener(this, &GameLoseHandler::StopAudios);
        } else {
            button->onClick.RemoveListener(this, &GameLoseHandler::StopAudios);
        }
    }
}
