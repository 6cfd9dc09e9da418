#include "game/flow/GameController.h"

#include <string>

#include "game/data/EnumHelper.h"
#include "game/flow/HandlerRegistry.h"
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
    currentHandler->Begin();
}

void GameController::End() {
    if (!currentHandler) return;
    currentHandler->End();
    currentHandler = nullptr;
}

void GameController::Start() {
    instance = this;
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
