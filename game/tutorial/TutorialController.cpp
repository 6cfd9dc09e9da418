#include "game/tutorial/TutorialController.h"

#include <string>

#include "game/data/EnumHelper.h"
#include "game/flow/BattleTutorial.h"
#include "game/flow/HandlerRegistry.h"
#include "game/flow/MainMenuTutorial.h"
#include "runtime/core/GameObject.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<TutorialController> kTutorialController("TutorialController");

std::string HandlerClassName(TutorialState state) {
    return "TutorialHandler_" + std::string(Vantora::EnumHelper<TutorialState>::GetEnumName(state));
}

// After the hooks' own initialisation, which the include above places first.
const bool kHooked = (TutorialController::HookMainMenu(), true);
}  // namespace

void TutorialController::HookMainMenu() {
    MainMenuTutorial::start = [] { GetInstance()->SetState(TutorialState::ClickPageItem); };
    MainMenuTutorial::guiding = [] { return instance && instance->currentHandler; };
    // The demonstration is the only step of a battle.
    BattleTutorial::demonstrating = [] { return instance && instance->currentHandler; };
}

TutorialController* TutorialController::GetInstance() {
    if (!instance)
        instance = rt::GameObject::Create("TutorialController")->AddComponent<TutorialController>();
    return instance.get();
}

void TutorialController::SetState(TutorialState state) {
    End();
    if (auto found = handlerDict.find(state); found != handlerDict.end()) {
        currentHandler = found->second.get();
    } else if (auto made = HandlerRegistry<TutorialHandler>::Create(HandlerClassName(state))) {
        made->Init(this);
        currentHandler = made.get();
        handlerDict.emplace(state, std::move(made));
    } else {
        return;
    }
    currentHandler->Begin();
}

void TutorialController::End() {
    // Cleared first, so an End that leads back here finds no step to end twice.
    TutorialHandler* ending = currentHandler;
    currentHandler = nullptr;
    if (ending) ending->End();
}

void TutorialController::Update() {
    if (currentHandler) currentHandler->Update();
}

void TutorialController::LateUpdate() {
    if (currentHandler) currentHandler->LateUpdate();
}

void TutorialController::FixedUpdate() {
    if (currentHandler) currentHandler->FixedUpdate();
}
