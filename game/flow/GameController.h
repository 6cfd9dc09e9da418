#pragma once
#include <map>
#include <memory>

#include "game/flow/GameHandler.h"
#include "game/flow/GameState.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

// The game's state machine, on one object of the start scene. It enters Loading when the scene
// starts and forwards its frame calls to the current state's handler.
class GameController : public rt::Component {
public:
    static inline rt::Ref<GameController> instance;
    static GameController* GetInstance() { return instance.get(); }

    // Null when no state is current, or the current state has no handler class.
    GameHandler* currentHandler = nullptr;
    // At most one handler per state, kept for the controller's whole life.
    std::map<GameState, std::unique_ptr<GameHandler>> handlerDict;

    // Ends the current handler completely, then begins the handler of `state` (made on the first entry
    // into it). A state without a registered handler class leaves no handler current.
    void SetState(GameState state);
    void End();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
};
