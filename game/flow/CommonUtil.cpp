#include "game/flow/CommonUtil.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "game/audio/OneShotAudio.h"
#include "game/battle/BattleSession.h"
#include "game/core/GameObjectPool.h"
#include "game/data/Language.h"
#include "game/flow/GameController.h"
#include "game/layout/BackgroundCanvas.h"
#include "game/ui/ColorTransition.h"
#include "runtime/anim/ParticleSystem.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/render/Sprite.h"

namespace {

constexpr float kTransitSeconds = 0.5f;

// The transition whose state change is still to come.
rt::Ref<ColorTransition> covering;

void SetState(GameState state) {
    if (GameController* controller = GameController::GetInstance()) {
        controller->SetState(state);
    } else {
        rt::Log::Error("CommonUtil: no game controller to change the state");
    }
}

bool Transit(rt::Color color, std::function<void()> then) {
    if (CommonUtil::IsTransiting()) return false;
    ColorTransition* transition = ColorTransition::Create();
    if (!transition) {
        // Without the cover the screens still change, only abruptly.
        then();
        return true;
    }
    covering = transition;
    transition->Init(kTransitSeconds, color, SimpleEvent::Listener(transition, [then = std::move(then)] {
                         covering = nullptr;
                         then();
                     }));
    return true;
}

std::function<void()> Enter(GameState state) {
    return [state] { SetState(state); };
}

void AddFromPool(std::vector<rt::GameObject*>& list, const char* path, rt::Transform* parent) {
    if (rt::GameObject* object = GameObjectPool::Instantiate(path, parent)) list.push_back(object);
}

}  // namespace

bool CommonUtil::TransitToMain() { return Transit(GetBattleColor(), Enter(GameState::Main)); }
bool CommonUtil::TransitToBattle() { return Transit(GetBattleColor(), Enter(GameState::Battle)); }
bool CommonUtil::TransitToWin() { return Transit(GetWinColor(), Enter(GameState::Win)); }
bool CommonUtil::TransitToLose() { return Transit(GetLoseColor(), Enter(GameState::Lose)); }

bool CommonUtil::EnterBattle(std::shared_ptr<const SpawnData> spawnData) {
    if (!spawnData) {
        rt::Log::Error("CommonUtil.EnterBattle: no level to play");
        return false;
    }
    return Transit(GetBattleColor(), [level = std::move(spawnData)] {
        BattleSession::Init(level);
        // The new level's time shows from the battle's first frame, never an abandoned battle's.
        BattleSession::setTimer(level->duration);
        SetState(GameState::Battle);
    });
}

bool CommonUtil::RestartBattle() { return EnterBattle(BattleSession::spawnData); }

bool CommonUtil::IsTransiting() {
    ColorTransition* transition = covering.get();
    return transition && transition->gameObject()->activeInHierarchy();
}

std::shared_ptr<rt::Sprite> CommonUtil::GetSprite(const std::string& name) {
    return rt::Sprite::Load("Sprite/" + name);
}

std::shared_ptr<rt::Sprite> CommonUtil::GetGrayRate() { return GetSprite("RateGray"); }
std::shared_ptr<rt::Sprite> CommonUtil::GetYellowRate() { return GetSprite("RateYellow"); }

rt::ParticleSystem* CommonUtil::GetMainParticle() {
    rt::GameObject* object = GameObjectPool::Instantiate("UI/Main/Particle", BackgroundCanvas::GetTrans());
    if (!object) return nullptr;
    auto* particle = object->GetComponent<rt::ParticleSystem>();
    if (!particle) rt::Log::Error("UI/Main/Particle has no particle system on its root");
    return particle;
}

std::vector<rt::GameObject*> CommonUtil::GetWinBackgrounds() {
    std::vector<rt::GameObject*> list;
    for (const char* path : {"UI/Win/Background0", "UI/Win/Background1", "UI/Win/Background2",
                             "UI/Win/Background3", "UI/Win/Background4", "UI/Win/Background5"})
        AddFromPool(list, path, BackgroundCanvas::GetTrans());
    return list;
}

std::vector<rt::GameObject*> CommonUtil::GetLoseBackgrounds() {
    std::vector<rt::GameObject*> list;
    AddFromPool(list, "UI/Lose/Background", BackgroundCanvas::GetTrans());
    AddFromPool(list, "UI/Lose/Shine", BackgroundCanvas::GetTrans());
    for (const char* path : {"UI/Lose/BasicParticles", "UI/Lose/BlurParticles", "UI/Lose/BlurPopupFront",
                             "UI/Lose/ParticlesSkull"})
        AddFromPool(list, path, nullptr);
    return list;
}

std::string CommonUtil::GetGameName() { return Vantora::Language::GetStr("Public", "game_name"); }
std::string CommonUtil::GetGameLabel() { return Vantora::Language::GetStr("Public", "game_label"); }

std::string CommonUtil::GetLevelTitle(int index) {
    std::string title = Vantora::Language::GetStr("Public", "level_title");
    const std::string number = std::to_string(index);
    constexpr std::string_view kPlace = "{0}";
    if (const size_t place = title.find(kPlace); place != std::string::npos)
        return title.replace(place, kPlace.size(), number);
    return title + " " + number;
}

void CommonUtil::PlayPlop(float volume) { OneShotAudio::Play("Audio/UI/Plop", volume); }
void CommonUtil::PlayBubble(float volume) { OneShotAudio::Play("Audio/UI/Bubble", volume); }
void CommonUtil::PlayBubbleButton(float volume) { OneShotAudio::Play("Audio/UI/BubbleButton", volume); }
void CommonUtil::PlayBubbleLight(float volume) { OneShotAudio::Play("Audio/UI/BubbleLight", volume); }
void CommonUtil::PlayRateLeft() { OneShotAudio::Play("Audio/UI/RateLeft", 0.5f); }
void CommonUtil::PlayRateMiddle() { OneShotAudio::Play("Audio/UI/RateMiddle", 0.5f); }
void CommonUtil::PlayRateRight() { OneShotAudio::Play("Audio/UI/RateRight", 0.5f); }
void CommonUtil::PlayCountDown() { OneShotAudio::Play("Audio/UI/CountDown", 0.5f); }
void CommonUtil::PlayBounce() { OneShotAudio::Play("Audio/Object/Bounce", 0.5f); }
void CommonUtil::PlayGlass() { OneShotAudio::Play("Audio/Object/Glass", 1); }
void CommonUtil::PlayEat() { OneShotAudio::Play("Audio/Object/Eat", 0.75f); }
void CommonUtil::PlayClock() { OneShotAudio::Play("Audio/Object/Clock", 0.75f); }
void CommonUtil::PlayPopDark() { OneShotAudio::Play("Audio/Object/PopDark", 1); }
void CommonUtil::PlayPopLight() { OneShotAudio::Play("Audio/Object/PopLight", 1); }

void CommonUtil::PlayPop() {
    if (rt::Random::Value() > 0.5f) {
        PlayPopDark();
    } else {
        PlayPopLight();
    }
}
