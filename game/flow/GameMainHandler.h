#pragma once
#include "game/flow/GameHandler.h"
#include "runtime/core/Ref.h"

namespace rt {
class ParticleSystem;
}
class MainPanel;

// The main menu: the background with its particle effect and the main panel; on a first run it starts
// the tutorial, else tells once when progress cannot be saved. Esc closes the open level info, lock or
// more-games panel.
class GameMainHandler : public GameHandler {
public:
    rt::Ref<MainPanel> mainPanel;
    rt::Ref<rt::ParticleSystem> particle;

    void Begin() override;
    void End() override;
    void Update() override;

private:
    // Another window saved progress: the level buttons show it.
    void OnCaughtUp();
};
