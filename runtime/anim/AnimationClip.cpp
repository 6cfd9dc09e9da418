#include "runtime/anim/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "runtime/anim/AnimatedColor.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/RectTransform.h"
#include "runtime/resources/JsonFile.h"

namespace rt {
namespace {

struct PropertyInfo {
    const char* name;
    AnimationClip::Property property;
    int values;
};
constexpr PropertyInfo kProperties[] = {{"position", AnimationClip::Property::Position, 2},
                                        {"scale", AnimationClip::Property::Scale, 2},
                                        {"rotation", AnimationClip::Property::Rotation, 1},
                                        {"color", AnimationClip::Property::Color, 4},
                                        {"alpha", AnimationClip::Property::Alpha, 1}};

Result<AnimationClip::Curve> ReadCurve(const nlohmann::json& json) {
    if (!json.is_object()) return Failure{"a curve must be an object"};
    AnimationClip::Curve curve;
    curve.path = json.value("path", std::string());
    std::string property = json.value("property", std::string());
    auto info = std::find_if(std::begin(kProperties), std::end(kProperties),
                             [&](const PropertyInfo& p) { return property == p.name; });
    if (info == std::end(kProperties)) return Failure{"unknown property \"" + property + "\""};
    curve.property = info->property;
    curve.valueCount = info->values;
    std::string interpolation = json.value("interpolation", std::string("linear"));
    if (interpolation == "step")
        curve.interpolation = AnimationClip::Interpolation::Step;
    else if (interpolation == "smooth")
        curve.interpolation = AnimationClip::Interpolation::Smooth;
    else if (interpolation != "linear")
        return Failure{"unknown interpolation \"" + interpolation + "\""};
    if (!json.contains("keys") || !json["keys"].is_array() || json["keys"].empty())
        return Failure{"curve \"" + property + "\" has no keys"};
    for (const auto& key : json["keys"]) {
        if (!key.is_array() || static_cast<int>(key.size()) != curve.valueCount + 1)
            return Failure{"a \"" + property + "\" key is [time, " + std::to_string(info->values) +
                           " values]"};
        AnimationClip::Curve::Key parsed;
        for (size_t i = 0; i < key.size(); ++i) {
            if (!key[i].is_number()) return Failure{"keys hold numbers only"};
            (i == 0 ? parsed.time : parsed.values[i - 1]) = key[i].get<float>();
        }
        if (!curve.keys.empty() && parsed.time < curve.keys.back().time)
            return Failure{"key times must not decrease"};
        curve.keys.push_back(parsed);
    }
    return curve;
}

void Evaluate(const AnimationClip::Curve& curve, float time, float* out) {
    const auto& keys = curve.keys;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationClip::Curve::Key& key) { return t < key.time; });
    if (next == keys.begin() || next == keys.end() ||
        curve.interpolation == AnimationClip::Interpolation::Step) {
        const auto& key = next == keys.begin() ? keys.front() : *(next - 1);
        std::copy(key.values, key.values + 4, out);
        return;
    }
    const auto& a = *(next - 1);
    const auto& b = *next;
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1;
    if (curve.interpolation == AnimationClip::Interpolation::Smooth) t = t * t * (3 - 2 * t);
    for (int i = 0; i < 4; ++i) out[i] = a.values[i] + (b.values[i] - a.values[i]) * t;
}

}  // namespace

Result<std::shared_ptr<AnimationClip>> AnimationClip::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return Failure{"a clip must be a JSON object"};
    auto clip = std::make_shared<AnimationClip>();
    if (!json.contains("length") || !json["length"].is_number() || json["length"].get<float>() < 0)
        return Failure{"a clip needs a \"length\" of zero or more seconds"};
    clip->length = json["length"].get<float>();
    clip->loop = json.value("loop", false);
    for (const auto& curveJson : json.value("curves", nlohmann::json::array())) {
        Result<Curve> curve = ReadCurve(curveJson);
        if (!curve) return curve.failure();
        clip->curves.push_back(std::move(curve).value());
    }
    for (const auto& eventJson : json.value("events", nlohmann::json::array())) {
        if (!eventJson.is_object() || !eventJson.contains("time") || !eventJson["time"].is_number() ||
            !eventJson.contains("function") || !eventJson["function"].is_string())
            return Failure{"an event needs a \"time\" and a \"function\""};
        clip->events.push_back({eventJson["time"].get<float>(), eventJson["function"].get<std::string>()});
    }
    std::sort(clip->events.begin(), clip->events.end(),
              [](const Event& a, const Event& b) { return a.time < b.time; });
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::filesystem::path& file,
                                                       const std::string& path) {
    auto json = ReadJsonFile(file);
    Result<std::shared_ptr<AnimationClip>> clip =
        json.is_discarded() ? Failure{"not valid JSON"} : FromJson(json);
    if (clip) return *clip;
    Log::Error("Animation \"" + path + "\": " + clip.error());
    return nullptr;
}

void AnimationClip::Sample(GameObject& root, float time) const {
    for (const Curve& curve : curves) {
        Transform* target = curve.path.empty() ? root.transform() : root.transform()->Find(curve.path);
        if (!target) continue;
        float v[4];
        Evaluate(curve, time, v);
        switch (curve.property) {
            case Property::Position:
                if (auto* rect = dynamic_cast<RectTransform*>(target)) {
                    rect->setAnchoredPosition({v[0], v[1]});
                } else {
                    Vector3 p = target->localPosition();
                    target->setLocalPosition({v[0], v[1], p.z});
                }
                break;
            case Property::Scale:
                target->setLocalScale({v[0], v[1], target->localScale().z});
                break;
            case Property::Rotation:
                target->setLocalEulerAngles({0, 0, v[0]});
                break;
            case Property::Color:
            case Property::Alpha:
                SampleColor(*target->gameObject(), curve.property, v);
                break;
        }
    }
}

void AnimationClip::SampleColor(GameObject& object, Property property, const float* v) {
    const auto& components = object.components();
    // A canvas group takes an alpha curve for its whole tree; its graphics keep their own alpha.
    if (property == Property::Alpha) {
        bool grouped = false;
        for (const auto& component : components) {
            if (auto* group = dynamic_cast<AnimatedAlpha*>(component.get());
                group && !component->destroyed()) {
                group->setAnimatedAlpha(v[0]);
                grouped = true;
            }
        }
        if (grouped) return;
    }
    for (const auto& component : components) {
        auto* colored = dynamic_cast<AnimatedColor*>(component.get());
        if (!colored || component->destroyed()) continue;
        Color c = colored->animatedColor();
        colored->setAnimatedColor(property == Property::Color ? Color{v[0], v[1], v[2], v[3]}
                                                              : Color{c.r, c.g, c.b, v[0]});
    }
}

}  // namespace rt
