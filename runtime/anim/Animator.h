#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/anim/AnimationClip.h"
#include "runtime/core/Component.h"

namespace rt {

// Named states on layers, each playing a clip. Whenever the object becomes active every layer starts
// its default state from the beginning (a pooled panel comes back in its opening pose). Clip events call
// the named operation on the object's components.
class Animator : public Component {
public:
    enum class UpdateMode { Normal = 0, UnscaledTime = 2 };
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1;
    };
    struct Layer {
        std::string name;
        std::string defaultState;
        std::vector<State> states;
    };
    struct StateInfo {
        std::string name;
        // 0 at the start, 1 at the end; a finished state that does not loop stays at 1.
        float normalizedTime = 0;
        float length = 0;
        bool IsName(std::string_view stateName) const { return name == stateName; }
    };

    std::vector<Layer> layers;
    UpdateMode updateMode = UpdateMode::Normal;

    // normalizedTime 0 is the state's beginning, 1 its end.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    StateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool HasState(int layer, std::string_view state) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnRemoved() override;

    // Moves every layer by the frame's time (scaled or not, by the update mode); the animation server
    // calls it after LateUpdate.
    void Advance(float scaledDelta, float unscaledDelta);

private:
    struct Playing {
        int state = -1;
        float time = 0;
        bool started = false;  // events at the start time fire on the first advance
    };
    void StartState(size_t layer, int state, float time);
    void Sample(size_t layer);
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    std::vector<Playing> _playing;
};

}  // namespace rt
