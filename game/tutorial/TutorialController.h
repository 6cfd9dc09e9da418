#pragma once
#include <map>
#include <memory>

#include "game/tutorial/TutorialHandler.h"
#include "game/tutorial/TutorialState.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

// The tutorial's state machine, beside the game's own: it only adds overlays over the screens, which
// work as usual underneath.
class TutorialController : public rt::Component {
public:
    // Null while no step runs.
    TutorialHandler* currentHandler = nullptr;
    // At most one handler per state, kept for the controller's whole life.
    std::map<TutorialState, std::unique_ptr<TutorialHandler>> handlerDict;

    static inline rt::Ref<TutorialController> instance;
    // Made on first use, alone on a new root object "TutorialController".
    static TutorialController* GetInstance();
    // Lets the main menu start the tutorial and hold Esc back while a step points at it, and the battle
    // refuse every pause while the demonstration runs. Done once at start-up; a test that replaced the
    // hooks calls it again.
    static void HookMainMenu();

    // Ends the current step, then begins the step of `state` (made on the first entry into it). A state
    // without a handler class leaves no step running.
    void SetState(TutorialState state);
    // Ends the current step; no step runs afterwards.
    void End();

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
};
