#include "game/flow/GameController.h"

#include <string>

#include "game/data/EnumHelper.h"
#include "game/data/MainPageItemDataManager.h"
#include "game/flow/HandlerRegistry.h"
#include "runtime/core/Log.h"
#include "runtime/resources/ComponentClass.h"

namespace {
const rt::ComponentClass<GameController> kGameController("GameController");

std::string HandlerClassName(GameState state) {
    return "Game" + std::string(Vantora::EnumHelper<GameState>::GetEnumName(state)) + "Handler";
}
}  // namespace

void GameController::SetState(GameState state) {
    if (currentHandler) currentHandler->End();
    currentHandler = nullptr;
    if (auto found = handlerDict.find(state); found != handlerDict.end()) {
        currentHandler = found->second.get();
    } else if (auto made = HandlerRegistry<GameHandler>::Create(HandlerClassName(state))) {
        currentHandler = made.get();
        handlerDict.emplace(state, std::move(made));
    } else {
        return;
    }
    // One line per screen: a log reader (and the real-window test) can tell where the game is.
    rt::Log::Info("state " + std::string(Vantora::EnumHelper<GameState>::GetEnumName(state)));
    currentHandler->Begin();
}

void GameController::End() {
    if (!currentHandler) return;
    currentHandler->End();
    currentHandler = nullptr;
}

void GameController::Start() {
    instance = this;
    // The level progress hears every win from the start, however a battle is entered, and reads this
    // run's saved stars.
    MainPageItemDataManager::instance = std::make_unique<MainPageItemDataManager>();
    SetState(GameState::Loading);
}

void GameController::Update() {
    if (currentHandler) currentHandler->Update();
}

void GameController::LateUpdate() {
    if (currentHandler) currentHandler->LateUpdate();
}

void GameController::FixedUpdate() {
    if (currentHandler) currentHandler->FixedUpdate();
}
