#pragma once
#include <vector>

#include "game/flow/GameHandler.h"
#include "runtime/core/Ref.h"

namespace rt {
class GameObject;
}
class LongAudio;
class LosePanel;

// The lose screen: the result panel over its decorations, thunder and rain, the music paused.
class GameLoseHandler : public GameHandler {
public:
    rt::Ref<LosePanel> losePanel;
    std::vector<rt::Ref<LongAudio>> longAudios;
    std::vector<rt::Ref<rt::GameObject>> backgrounds;

    void Begin() override;
    void End() override;

    // Fades the weather sounds out, each returning to the pool when faded.
    void StopAudios();

private:
    void PlayLong(const char* path, bool loop);
    void ListenToButtons(bool on);
};
