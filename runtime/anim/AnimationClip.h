#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "runtime/core/Result.h"

namespace rt {

class GameObject;

// Curves over time on an object or one of its descendants, with events at named times ("X.anim.json"):
//   {"length": 0.3, "loop": false,
//    "curves": [{"path": "", "property": "scale", "keys": [[0, 1, 1], [0.1, 1.2, 1.2], [0.3, 1, 1]]}],
//    "events": [{"time": 0.3, "function": "Recycle"}]}
// Properties and their key values after the time: "position" x y (the anchored position on a rectangle),
// "scale" x y, "rotation" z degrees, "color" r g b a, "alpha" a. Keys interpolate linearly, or
// "interpolation": "step" | "smooth".
class AnimationClip {
public:
    enum class Property { Position, Scale, Rotation, Color, Alpha };
    enum class Interpolation { Linear, Step, Smooth };
    struct Curve {
        std::string path;
        Property property = Property::Position;
        Interpolation interpolation = Interpolation::Linear;
        // Each key: its time, then up to four values.
        struct Key {
            float time = 0;
            float values[4] = {0, 0, 0, 0};
        };
        std::vector<Key> keys;
        int valueCount = 0;
    };
    struct Event {
        float time = 0;
        std::string function;
    };

    float length = 0;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<Event> events;

    static std::vector<std::string> Suffixes() { return {".anim.json"}; }
    static std::shared_ptr<AnimationClip> LoadFile(const std::filesystem::path& file,
                                                   const std::string& path);
    // Fails when the JSON is not a valid clip.
    static Result<std::shared_ptr<AnimationClip>> FromJson(const nlohmann::json& json);

    // Writes every curve's value at the time (seconds) onto the object and its descendants.
    void Sample(GameObject& root, float time) const;

private:
    static void SampleColor(GameObject& object, Property property, const float* values);
};

}  // namespace rt
