#pragma once
#include <string>

#include "game/core/MonoRoot.h"

namespace rt {
class Text;
class Transform;
}  // namespace rt

// A short floating text at a world object during a battle: it stays 2 s of game time, then fades out
// in 0.25 s and recycles. It does not follow the object, and it stands still while the game is paused.
class TextHUD : public MonoRoot {
public:
    using Step = void (TextHUD::*)();

    // The text, set on the template.
    rt::Text* txt = nullptr;
    // Seconds shown so far, and how long to stay before fading.
    float timer = 0;
    float duration = 0;
    // This frame's step, or none.
    Step updateAction = nullptr;

    // Taken from the pool under the background canvas's bottom layer.
    static TextHUD* Create();

    // Shows str at the target's world position.
    void Init(const std::string& str, const rt::Transform* target);

    void Update() override;

private:
    void UpdateStay();
    void OnFaded();
};
