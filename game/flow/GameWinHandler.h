#pragma once
#include <vector>

#include "game/flow/GameHandler.h"
#include "runtime/core/Ref.h"

namespace rt {
class GameObject;
}
class WinPanel;

// The win screen: the result panel over its decorations, with the win sounds.
class GameWinHandler : public GameHandler {
public:
    rt::Ref<WinPanel> winPanel;
    std::vector<rt::Ref<rt::GameObject>> backgrounds;

    void Begin() override;
    void End() override;
};
