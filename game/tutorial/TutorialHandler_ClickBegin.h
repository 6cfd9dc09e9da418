#pragma once
#include <optional>

#include "game/core/SimpleEvent.h"
#include "game/tutorial/TutorialHandler_ClickButton.h"

// The second step: a hole over the begin button of the level's info panel. The demonstration follows
// once the battle it starts has begun.
class TutorialHandler_ClickBegin : public TutorialHandler_ClickButton {
public:
    void OnClickMask() override;
    rt::Button* GetButton() override;
    rt::Vector2 GetSize() override { return {400, 200}; }
    void AdjustTip(TutorialTip* tip) override;
    // Stops waiting for a battle that this step did not start.
    void End() override;

    void OnBattleBegin();

private:
    void StopWaiting();

    // Owned by the controller, so the session's static event never calls a handler that is gone.
    std::optional<SimpleEvent::Listener> _waiting;
};
