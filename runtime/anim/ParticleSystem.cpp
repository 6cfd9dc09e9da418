/*
 * Reads particle settings from templates, emits and ages particles, and turns the live ones into
 * draw items. Each frame Advance picks a clock and calls Simulate, which ages and removes old
 * particles, then walks the emission clock in spans and has EmitDue create what falls in each. A
 * particle stores its state at birth and its age; CollectDrawItems works out position, rotation,
 * size and color from those, so nothing is moved step by step. The simulation space chosen at
 * emission must match the one used in drawing, because it decides what a stored origin and
 * velocity mean.
 */
#include "runtime/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "runtime/anim/ParticleServer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Random.h"
#include "runtime/core/Transform.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/RenderServer.h"
#include "runtime/render/Sprite.h"
#include "runtime/resources/ComponentClass.h"

namespace rt {

// A number, or [min, max].
template <>
struct FieldCodec<ParticleSystem::Range> {
    static constexpr bool kDeferred = false;
    static void Read(const nlohmann::json& json, ParticleSystem::Range& out, TemplateBuild& build) {
        if (json.is_number()) {
            // A single number becomes a range whose ends are equal.
            out = {json.get<float>(), json.get<float>()};
        } else if (json.is_array() && json.size() == 2 && json[0].is_number() && json[1].is_number()) {
            out = {json[0].get<float>(), json[1].get<float>()};
        } else {
            build.Error("expected a number or [min, max]");
        }
    }
};

// A color, or [min color, max color].
template <>
struct FieldCodec<ParticleSystem::ColorRange> {
    static constexpr bool kDeferred = false;
    static void Read(const nlohmann::json& json, ParticleSystem::ColorRange& out, TemplateBuild& build) {
        // A plain color's first element is a number, so an array in first place is what marks a
        // pair of colors.
        if (json.is_array() && json.size() == 2 && json[0].is_array()) {
            FieldCodec<Color>::Read(json[0], out.min, build);
            FieldCodec<Color>::Read(json[1], out.max, build);
        } else {
            FieldCodec<Color>::Read(json, out.min, build);
            out.max = out.min;
        }
    }
};

// {"time": 0, "count": 5 or [3, 6], "cycles": 1, "interval": 0.1}
template <>
struct FieldCodec<ParticleSystem::Burst> {
    static constexpr bool kDeferred = false;
    static void Read(const nlohmann::json& json, ParticleSystem::Burst& out, TemplateBuild& build) {
        if (!json.is_object()) return build.Error("a burst must be an object");
        // Keys left out keep the burst's defaults, and an unknown key is reported so that a
        // misspelling does not pass unnoticed.
        for (const auto& [key, value] : json.items()) {
            if (key == "time") {
                FieldCodec<float>::Read(value, out.time, build);
            } else if (key == "count") {
                FieldCodec<ParticleSystem::Range>::Read(value, out.count, build);
            } else if (key == "cycles") {
                FieldCodec<int>::Read(value, out.cycles, build);
                if (out.cycles < 1) build.Error("a burst's cycles must be at least 1");
            } else if (key == "interval") {
                FieldCodec<float>::Read(value, out.interval, build);
                // The interval must be positive because EmitDue stops at the first repeat that is
                // too late, which needs the repeats to increase in time.
                if (out.interval <= 0) build.Error("a burst's interval must be above 0");
            } else {
                build.Error("a burst has no \"" + key + "\"");
            }
        }
    }
};

namespace {

// Keys as [time, values...] in increasing time from 0 to 1, the way animation clips write them.
template <class Key>
void ReadKeys(const nlohmann::json& json, std::vector<Key>& out, size_t minValues, size_t maxValues,
              TemplateBuild& build) {
    if (!json.is_array()) return build.Error("expected a list of keys");
    out.clear();
    for (const auto& keyJson : json) {
        // The ones fill in values a key leaves out: the gradient key [0.5, 1, 0, 0] becomes opaque
        // red.
        float values[5] = {0, 1, 1, 1, 1};
        // The counts passed in leave out the time, hence the added one on both limits.
        if (!ReadFloats(keyJson, values, minValues + 1, maxValues + 1, build)) return;
        if (values[0] < 0 || values[0] > 1) return build.Error("a key's time must be from 0 to 1");
        // Equal times pass and make a jump in the curve.
        if (!out.empty() && values[0] < out.back().time)
            return build.Error("keys must be in increasing time");
        if constexpr (std::is_same_v<Key, ParticleSystem::GradientKey>) {
            out.push_back({values[0], Color(values[1], values[2], values[3], values[4])});
        } else {
            out.push_back({values[0], values[1]});
        }
    }
}

}  // namespace

// [[time, r, g, b, a], ...]
template <>
struct FieldCodec<ParticleSystem::Gradient> {
    static constexpr bool kDeferred = false;
    static void Read(const nlohmann::json& json, ParticleSystem::Gradient& out, TemplateBuild& build) {
        ReadKeys(json, out.keys, 3, 4, build);
    }
};

// [[time, value], ...]
template <>
struct FieldCodec<ParticleSystem::Curve> {
    static constexpr bool kDeferred = false;
    static void Read(const nlohmann::json& json, ParticleSystem::Curve& out, TemplateBuild& build) {
        ReadKeys(json, out.keys, 1, 1, build);
    }
};

namespace {

const ComponentClass<ParticleSystem> kParticleSystemClass("ParticleSystem", [](auto& c) {
    c.Field("duration", &ParticleSystem::duration);
    c.Field("looping", &ParticleSystem::looping);
    c.Field("prewarm", &ParticleSystem::prewarm);
    c.Field("playOnAwake", &ParticleSystem::playOnAwake);
    c.Field("startLifetime", &ParticleSystem::startLifetime);
    c.Field("startSpeed", &ParticleSystem::startSpeed);
    c.Field("startSize", &ParticleSystem::startSize);
    c.Field("startRotation", &ParticleSystem::startRotation);
    c.Field("angularVelocity", &ParticleSystem::angularVelocity);
    c.Field("startColor", &ParticleSystem::startColor);
    c.Field("gravityModifier", &ParticleSystem::gravityModifier);
    c.Field("simulationSpace", &ParticleSystem::simulationSpace);
    c.Field("scalingMode", &ParticleSystem::scalingMode);
    c.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    c.Field("maxParticles", &ParticleSystem::maxParticles);
    c.Field("rateOverTime", &ParticleSystem::rateOverTime);
    c.Field("bursts", &ParticleSystem::bursts);
    c.Field("shape", &ParticleSystem::shape);
    c.Field("radius", &ParticleSystem::radius);
    c.Field("boxSize", &ParticleSystem::boxSize);
    c.Field("direction", &ParticleSystem::direction);
    c.Field("spread", &ParticleSystem::spread);
    c.Field("alignToDirection", &ParticleSystem::alignToDirection);
    c.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    c.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    c.Field("sprite", &ParticleSystem::sprite);
    c.Field("sortingOrder", &ParticleSystem::sortingOrder);
});

// Particles fall at standard gravity times their modifier; they are a look, not part of the physics world.
constexpr Vector2 kGravity{0, -9.81f};
// A cycle is never shorter than this, so a zero duration cannot stall the frame.
constexpr double kShortestCycle = 0.01;
// Frame times are floats: a second of them may sum to a hair below one.
constexpr double kRateTolerance = 1e-4;

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

// A direction by its angle from up, counterclockwise, and back.
Vector2 DirectionAt(float degrees) {
    // 0 degrees gives (0, 1), straight up, and 90 gives (-1, 0), to the left.
    float radians = degrees * kRadiansPerDegree;
    return {-std::sin(radians), std::cos(radians)};
}

// Undoes DirectionAt for a vector of nonzero length: (-1, 0) gives atan2(1, 0), which is 90
// degrees. Results lie between -180 and 180.
float AngleOf(Vector2 direction) { return std::atan2(-direction.x, direction.y) / kRadiansPerDegree; }

// A quad's pose turned about z and scaled in x and y, built straight from the angle's sine and cosine.
Matrix4x4 QuadPose(Vector3 position, float degrees, float scaleX, float scaleY) {
    float radians = degrees * kRadiansPerDegree;
    float cosine = std::cos(radians), sine = std::sin(radians);
    Matrix4x4 pose;
    // The scale multiplies the columns, so the quad is scaled along its own axes first and then
    // turned; the other order would skew it when the two scales differ.
    pose.m[0][0] = cosine * scaleX;
    pose.m[0][1] = -sine * scaleY;
    pose.m[0][3] = position.x;
    pose.m[1][0] = sine * scaleX;
    pose.m[1][1] = cosine * scaleY;
    pose.m[1][3] = position.y;
    pose.m[2][3] = position.z;
    return pose;
}

// Shared by gradients and curves: the member pointer picks the key's value and lerp blends two of
// them. No keys gives none; times outside the keys hold the nearest end value.
template <class Key, class Value, class Lerp>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value none, Value Key::*value, Lerp lerp) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return keys.front().*value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& next = keys[i];
        // Stops at the first key at or after t. Where two keys share a time, t exactly there still
        // takes the earlier one and the later applies just after, unlike in animation clips.
        if (t > next.time) continue;
        const Key& previous = keys[i - 1];
        float span = next.time - previous.time;
        return span > 0 ? lerp(previous.*value, next.*value, (t - previous.time) / span) : next.*value;
    }
    return keys.back().*value;
}

}  // namespace

float ParticleSystem::Range::Pick() const { return Random::Range(min, max); }

Color ParticleSystem::ColorRange::Pick() const {
    // One random draw blends all channels together, so the result lies on the line between the two
    // colors instead of mixing their channels freely.
    return min == max ? min : Color::Lerp(min, max, Random::Value());
}

Color ParticleSystem::Gradient::Evaluate(float t) const {
    // White is the neutral result for an empty gradient, as the particle's color is multiplied by
    // it.
    return EvaluateKeys(keys, t, Color::white(), &GradientKey::color, Color::Lerp);
}

float ParticleSystem::Curve::Evaluate(float t) const {
    // An empty curve gives 1, which leaves the particle's size as it was.
    return EvaluateKeys(keys, t, 1.0f, &CurveKey::value,
                        [](float a, float b, float f) { return a + (b - a) * f; });
}

void ParticleSystem::Play() {
    // Calling Play on a running system changes nothing. After a Stop that kept its particles, the
    // clock restarts and those particles live on.
    if (_playing) return;
    _playing = true;
    _time = 0;
    _rateDebt = 0;
    // Runs one whole cycle at once so a looping effect appears already under way. It must follow
    // the lines above, as Simulate emits only while playing.
    if (prewarm && looping) Simulate(static_cast<float>(std::max<double>(duration, kShortestCycle)));
}

// Without clear, emission ends but living particles keep ageing in Simulate until their lifetime
// runs out.
void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Advance(float scaledDelta, float unscaledDelta) {
    Simulate(useUnscaledTime ? unscaledDelta : scaledDelta);
}

void ParticleSystem::Simulate(float delta) {
    if (delta <= 0) return;
    // Existing particles age before new ones are emitted; a new one is given its own age for this
    // frame and must not be aged twice.
    for (Particle& particle : _particles) particle.age += delta;
    // Removing the expired first makes room under maxParticles for this frame's emission. What
    // stays has an age below its lifetime, so the life fraction used in drawing stays below 1.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    const double cycle = std::max<double>(duration, kShortestCycle);
    if (looping && _time >= cycle) _time = 0;  // the duration was shortened
    double left = delta;
    // Splits the frame at cycle ends. With a cycle of 1, the clock at 0.9 and a delta of 0.25, it
    // emits for 0.9 to 1 with 0.15 left over, then for 0 to 0.15.
    while (_playing && left > 0 && _time < cycle) {
        double toEnd = cycle - _time;
        bool reachesEnd = left >= toEnd;
        double to = reachesEnd ? cycle : _time + left;
        left = reachesEnd ? left - toEnd : 0;
        // What is left of the frame is passed on so particles born in an earlier span are also
        // aged by the time after it.
        EmitDue(_time, to, left);
        _time = to;
        // Without looping the clock stays at the cycle's end, which ends the loop and blocks
        // further emission.
        if (reachesEnd && looping) _time = 0;
    }
    // A system that does not loop counts as playing until its last particle is gone, so Play has
    // no effect before then.
    if (_playing && !looping && _time >= cycle && _particles.empty()) _playing = false;
}

int ParticleSystem::Capped(double count) const {
    // No more than could still be alive: also keeps a huge rate from overflowing the count.
    double room = std::max(0, maxParticles - static_cast<int>(particleCount()));
    // Clamps while still a double, since converting a value too large for an int is undefined.
    return static_cast<int>(std::clamp(count, 0.0, room));
}

// Emits what falls due from from up to but not including to, so an event on the border of two
// spans belongs to the later one alone.
void ParticleSystem::EmitDue(double from, double to, double frameLeft) {
    for (const Burst& burst : bursts) {
        // Cycles set to 0 or less from code still give one burst.
        for (int i = 0; i < std::max(burst.cycles, 1); ++i) {
            double at = static_cast<double>(burst.time) + i * static_cast<double>(burst.interval);
            if (at >= to) break;  // the later repeats are later still
            // The age is the time since the burst was due: at 0.95 in a span ending at 1 with 0.15
            // of the frame left, particles start 0.2 s old.
            if (at >= from)
                Emit(Capped(std::round(burst.count.Pick())), static_cast<float>(to - at + frameLeft));
        }
    }
    if (rateOverTime <= 0) return;
    // The fraction of a particle carried over from earlier spans, kept because the due times below
    // are measured from it.
    double before = _rateDebt;
    _rateDebt += static_cast<double>(rateOverTime) * (to - from);
    // A debt of 0.99995 counts as a whole particle. The debt then goes slightly below zero and is
    // made up in the next span, so the rate does not drift.
    double owed = std::floor(_rateDebt + kRateTolerance);
    // Takes off all that was owed, not just what the cap lets through, so particles refused for
    // lack of room are dropped and do not burst out later.
    _rateDebt -= owed;
    int due = Capped(owed);
    for (int k = 1; k <= due; ++k) {
        // When the k-th whole particle fell due. At a rate of 10 with 0.4 carried over, the first
        // is due 0.6 / 10 = 0.06 s into the span.
        double at = from + (k - before) / rateOverTime;
        // The tolerance can put the due time a hair past the span's end, so the age is kept from
        // going negative.
        Emit(1, static_cast<float>(std::max(to - at, 0.0) + frameLeft));
    }
}

// Creates up to count particles that are already age seconds old, stopping at maxParticles. Those
// born within one long frame are thereby spread along their paths instead of bunched at the
// origin.
void ParticleSystem::Emit(int count, float age) {
    if (count <= 0) return;
    const bool world = simulationSpace == SimulationSpace::World;
    const Matrix4x4 unitsToWorld = UnitsToWorld();
    Vector2 acceleration = kGravity * gravityModifier;
    // Gravity points down in the world. Local particles are transformed when drawn, so it is first
    // turned into local units, or it would tilt with the object. Without gravity the matrix
    // inverse is skipped.
    if (!world && gravityModifier != 0) acceleration = unitsToWorld.Inverse().MultiplyVector(acceleration);

    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        Vector2 position;
        if (shape == Shape::Circle) {
            // The square root spreads the points evenly over the disc's area.
            float distance = radius * std::sqrt(Random::Value());
            // A random value of 0.25 lands at half the radius, matching the quarter of the disc's
            // area that lies inside it.
            position = DirectionAt(Random::Range(0.0f, 360.0f)) * distance;
        } else if (shape == Shape::Box) {
            // Taking off one half centres the box on the object.
            position = {(Random::Value() - 0.5f) * boxSize.x, (Random::Value() - 0.5f) * boxSize.y};
        }
        // The spread is the full width of the fan: direction 0 with spread 60 picks angles from
        // -30 to 30.
        Vector2 velocity =
            DirectionAt(direction + Random::Range(-spread / 2, spread / 2)) * startSpeed.Pick();

        Particle particle;
        particle.lifetime = startLifetime.Pick();
        particle.size = startSize.Pick();
        particle.rotation = startRotation.Pick();
        particle.angularVelocity = angularVelocity.Pick();
        particle.color = startColor.Pick();
        particle.age = age;
        // World particles are fixed in place at birth, so moving the object later does not carry
        // them along. Local ones stay relative to it and follow.
        if (world) {
            particle.origin = unitsToWorld.MultiplyPoint(position);
            particle.velocity = unitsToWorld.MultiplyVector(velocity);
        } else {
            particle.origin = position;
            particle.velocity = velocity;
        }
        particle.acceleration = acceleration;
        // Added to the picked start rotation, so that acts as an offset from the flight direction.
        // A particle at rest has no direction and keeps its own angle.
        if (alignToDirection && particle.velocity != Vector2::zero())
            particle.rotation += AngleOf(particle.velocity);
        // One that would have lived and died within this frame is not stored.
        if (particle.age < particle.lifetime) _particles.push_back(particle);
    }
}

// Hierarchy mode takes in the parents' scales. Otherwise the object's world position and rotation
// are used with its own scale alone.
Matrix4x4 ParticleSystem::UnitsToWorld() const {
    if (scalingMode == ScalingMode::Hierarchy) return transform()->localToWorldMatrix();
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), transform()->localScale());
}

// Must follow the same mode as UnitsToWorld, since world-space quads take their size from here and
// not from the matrix.
Vector3 ParticleSystem::UnitScale() const {
    return scalingMode == ScalingMode::Hierarchy ? transform()->lossyScale() : transform()->localScale();
}

void ParticleSystem::CollectDrawItems(DrawList& list) {
    if (_particles.empty()) return;
    const bool world = simulationSpace == SimulationSpace::World;
    const Matrix4x4 unitsToWorld = UnitsToWorld();
    const Vector3 scale = UnitScale();

    // The quad of a particle of size 1.
    Rect quad{-0.5f, -0.5f, 1, 1};
    if (sprite) {
        Vector2 pixels = sprite->pixelSize();
        float longer = std::max(pixels.x, pixels.y);
        // A sprite with no extent would make the division below a division by zero.
        if (longer <= 0) return;
        // The longer side becomes 1, so a particle's size is the length of that side. A 200 by 100
        // sprite gets a quad of 1 by 0.5, shifted so its pivot lies on the particle's position.
        Vector2 size = pixels / longer;
        quad = {-sprite->pivot().x * size.x, -sprite->pivot().y * size.y, size.x, size.y};
    }

    DrawItem item;
    item.sprite = sprite;
    item.rect = quad;
    item.sortingOrder = sortingOrder;
    item.sequence = GetInstanceID();
    item.layer = gameObject()->layer();
    for (const Particle& particle : _particles) {
        // The age as a share of the lifetime, which is the 0 to 1 time the curves' keys are
        // written in.
        float life = particle.age / particle.lifetime;
        float size = particle.size * sizeOverLifetime.Evaluate(life);
        Color color = particle.color * colorOverLifetime.Evaluate(life);
        if (size <= 0 || color.a <= 0) continue;
        float age = particle.age;
        // Constant acceleration worked out directly from birth (origin + v t + a t² / 2), so the
        // path does not depend on the frame rate.
        Vector3 position =
            particle.origin + Vector3(particle.velocity * age + particle.acceleration * (0.5f * age * age));
        float rotation = particle.rotation + particle.angularVelocity * age;
        // A world particle's position is already final, so only its quad needs the object's scale.
        // A local one goes through the full matrix, which places, turns and scales it.
        if (world) {
            item.localToWorld = QuadPose(position, rotation, size * scale.x, size * scale.y);
        } else {
            item.localToWorld = unitsToWorld * QuadPose(position, rotation, size, size);
        }
        item.color = color;
        // Read from the finished matrix so that depth is in world units in both spaces.
        item.depth = item.localToWorld.translation().z;
        list.Add(item);
    }
}

void ParticleSystem::OnEnable() {
    Engine& engine = Engine::Current();
    engine.GetSubsystem<ParticleServer>().Add(this);
    engine.GetSubsystem<RenderServer>().AddSource(this);
    // OnDisable stops and clears the system, so with playOnAwake set the effect starts afresh at
    // every enable, not only the first.
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
    OnRemoved();
}

void ParticleSystem::OnRemoved() {
    Engine& engine = Engine::Current();
    // Both servers are looked up in a way that allows for their absence, and then there is nothing
    // to unregister from.
    if (auto* server = engine.FindSubsystem<ParticleServer>()) server->Remove(this);
    if (auto* server = engine.FindSubsystem<RenderServer>()) server->RemoveSource(this);
}

}  // namespace rt
