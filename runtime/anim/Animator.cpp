#include "runtime/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "runtime/anim/AnimationServer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Ref.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/resources/ComponentRegistry.h"

namespace rt {

// A layer in a template: {"name": "Base", "default": "Open",
//   "states": [{"name": "Open", "clip": "UI/Anim/Open" or an inline clip, "speed": 1}]}
template <>
struct FieldCodec<Animator::Layer> {
    static constexpr bool kDeferred = false;
    static void Read(const nlohmann::json& json, Animator::Layer& out, TemplateBuild& build) {
        if (!json.is_object()) return build.Error("an animator layer must be an object");
        out.name = json.value("name", std::string("Base"));
        out.defaultState = json.value("default", std::string());
        for (const auto& stateJson : json.value("states", nlohmann::json::array())) {
            Animator::State state;
            state.name = stateJson.value("name", std::string());
            state.speed = stateJson.value("speed", 1.0f);
            const auto clip = stateJson.find("clip");
            if (clip != stateJson.end() && clip->is_string()) {
                state.clip = Resources::Load<AnimationClip>(clip->get<std::string>());
                if (!state.clip) build.Error("missing animation \"" + clip->get<std::string>() + "\"");
            } else if (clip != stateJson.end()) {
                Result<std::shared_ptr<AnimationClip>> read = AnimationClip::FromJson(*clip);
                if (read) {
                    state.clip = *read;
                } else {
                    build.Error("state \"" + state.name + "\": " + read.error());
                }
            }
            if (state.name.empty()) build.Error("an animator state needs a name");
            out.states.push_back(std::move(state));
        }
        if (!out.defaultState.empty() &&
            std::none_of(out.states.begin(), out.states.end(),
                         [&](const auto& s) { return s.name == out.defaultState; }))
            build.Error("no default state \"" + out.defaultState + "\"");
    }
};

namespace {
const ComponentClass<Animator> kAnimator("Animator", [](auto& c) {
    c.Field("layers", &Animator::layers);
    c.Field("updateMode", &Animator::updateMode);
});

float LengthOf(const Animator::State& state) { return state.clip ? state.clip->length : 0; }
}  // namespace

void Animator::OnEnable() {
    Engine::Current().GetSubsystem<AnimationServer>().Add(this);
    _playing.assign(layers.size(), Playing{});
    for (size_t i = 0; i < layers.size(); ++i) {
        const auto& states = layers[i].states;
        auto found = std::find_if(states.begin(), states.end(),
                                  [&](const State& s) { return s.name == layers[i].defaultState; });
        if (found != states.end()) StartState(i, static_cast<int>(found - states.begin()), 0);
    }
}

void Animator::OnDisable() { Engine::Current().GetSubsystem<AnimationServer>().Remove(this); }

void Animator::OnRemoved() {
    if (auto* server = Engine::Current().FindSubsystem<AnimationServer>()) server->Remove(this);
}

bool Animator::HasState(int layer, std::string_view state) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return false;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    return std::any_of(states.begin(), states.end(), [&](const State& s) { return s.name == state; });
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!HasState(layer, state)) {
        Log::Warning("Animator on '" + gameObject()->path() + "' has no state \"" + std::string(state) +
                     "\" on layer " + std::to_string(layer));
        return;
    }
    auto index = static_cast<size_t>(layer);
    if (_playing.size() < layers.size()) _playing.resize(layers.size());
    const auto& states = layers[index].states;
    int stateIndex = static_cast<int>(
        std::find_if(states.begin(), states.end(), [&](const State& s) { return s.name == state; }) -
        states.begin());
    StartState(index, stateIndex, normalizedTime * LengthOf(states[static_cast<size_t>(stateIndex)]));
}

void Animator::StartState(size_t layer, int state, float time) {
    _playing[layer] = Playing{state, time, false};
    Sample(layer);
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    StateInfo info;
    if (layer < 0 || static_cast<size_t>(layer) >= _playing.size()) return info;
    const Playing& playing = _playing[static_cast<size_t>(layer)];
    if (playing.state < 0) return info;
    const State& state = layers[static_cast<size_t>(layer)].states[static_cast<size_t>(playing.state)];
    info.name = state.name;
    info.length = LengthOf(state);
    bool loops = state.clip && state.clip->loop;
    if (info.length <= 0) {
        info.normalizedTime = 1;
    } else {
        info.normalizedTime = playing.time / info.length;
        if (!loops) info.normalizedTime = std::min(info.normalizedTime, 1.0f);
    }
    return info;
}

void Animator::Sample(size_t layer) {
    const Playing& playing = _playing[layer];
    if (playing.state < 0) return;
    const State& state = layers[layer].states[static_cast<size_t>(playing.state)];
    if (!state.clip) return;
    float length = state.clip->length;
    float t = playing.time;
    if (state.clip->loop && length > 0)
        t = std::fmod(t, length);
    else
        t = std::clamp(t, 0.0f, length);
    state.clip->Sample(*gameObject(), t);
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    Ref<Animator> self(this);
    for (const auto& event : clip.events) {
        bool after = includeFrom ? event.time >= from : event.time > from;
        if (!after || event.time > to) continue;
        // An earlier event may have parked or destroyed the object.
        if (!self || !isActiveAndEnabled()) return;
        ComponentRegistry::SendMessage(*gameObject(), event.function);
    }
}

void Animator::Advance(float scaledDelta, float unscaledDelta) {
    float delta = updateMode == UpdateMode::UnscaledTime ? unscaledDelta : scaledDelta;
    for (size_t i = 0; i < _playing.size() && isActiveAndEnabled(); ++i) {
        Playing& playing = _playing[i];
        if (playing.state < 0) continue;
        const State& state = layers[i].states[static_cast<size_t>(playing.state)];
        if (!state.clip) continue;
        float before = playing.time;
        bool first = !playing.started;
        playing.started = true;
        playing.time += delta * state.speed;
        const float length = state.clip->length;
        Sample(i);
        if (state.clip->events.empty()) continue;
        // Events run game code, which may destroy this animator or give the state another clip.
        const std::shared_ptr<AnimationClip> clip = state.clip;
        Ref<Animator> self(this);
        if (clip->loop && length > 0) {
            // Fire each pass's events, across however many loops this frame covered.
            float from = std::fmod(before, length);
            float to = from + (playing.time - before);
            bool includeFrom = first;
            while (self && isActiveAndEnabled() && to >= from) {
                FireEvents(*clip, from, std::min(to, length), includeFrom);
                if (to < length) break;
                to -= length;
                from = 0;
                includeFrom = true;
            }
        } else if (before <= length) {
            FireEvents(*clip, before, std::min(playing.time, length), first);
        }
        if (!self) return;
    }
}

}  // namespace rt
