#pragma once
#include <memory>
#include <vector>

#include "runtime/core/Color.h"
#include "runtime/core/Component.h"
#include "runtime/core/Matrix4x4.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"
#include "runtime/render/DrawSource.h"

namespace rt {

class Sprite;

// Emits sprites from a shape over a looping (or one-shot) duration, moves them with their start velocity
// and gravity, and draws each live particle as one draw item. Whenever the object becomes active a
// play-on-awake system starts again from the beginning; deactivated, it stops and clears. Random start
// values come from the shared rt::Random, so a seeded run repeats exactly.
//
// Lengths, speeds and sizes are in the system's own units: world units scaled by its local scale, or
// by its whole lossy scale in ScalingMode::Hierarchy (a system under a canvas, authored in canvas
// units). Angles are degrees, counterclockwise; a direction of 0 is the system's up. Gravity is the
// world's, whatever the scale.
class ParticleSystem : public Component, public DrawSource {
public:
    enum class Shape { Point = 0, Circle = 1, Box = 2 };
    // Local particles move with the system; world particles stay where they were emitted.
    enum class SimulationSpace { Local = 0, World = 1 };
    enum class ScalingMode { Hierarchy = 0, Local = 1 };

    // A value picked uniformly between min and max for every particle.
    struct Range {
        float min = 0, max = 0;
        float Pick() const;
    };
    struct ColorRange {
        Color min, max;
        Color Pick() const;
    };
    // count particles at time (seconds into each cycle), repeated cycles times, interval apart.
    struct Burst {
        float time = 0;
        Range count{1, 1};
        int cycles = 1;
        float interval = 0.1f;
    };
    // Keys in increasing time over a particle's life, 0 at birth and 1 at death; linear between keys,
    // held before the first and after the last. Without keys a gradient is white and a curve is 1.
    struct GradientKey {
        float time = 0;
        Color color;
    };
    struct Gradient {
        std::vector<GradientKey> keys;
        Color Evaluate(float t) const;
    };
    struct CurveKey {
        float time = 0;
        float value = 1;
    };
    struct Curve {
        std::vector<CurveKey> keys;
        float Evaluate(float t) const;
    };

    // Main.
    float duration = 5;
    bool looping = true;
    // A looping system that starts playing starts as if it had already run one whole cycle.
    bool prewarm = false;
    bool playOnAwake = true;
    Range startLifetime{5, 5};
    Range startSpeed{5, 5};
    Range startSize{1, 1};
    Range startRotation{0, 0};
    Range angularVelocity{0, 0};  // degrees per second
    ColorRange startColor;
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    ScalingMode scalingMode = ScalingMode::Local;
    bool useUnscaledTime = false;
    int maxParticles = 1000;

    // Emission.
    float rateOverTime = 10;  // particles per second
    std::vector<Burst> bursts;

    // Shape: where particles start and which way they go.
    Shape shape = Shape::Point;
    float radius = 1;
    Vector2 boxSize{1, 1};  // a height of 0 makes an edge: rain along the top of the screen
    float direction = 0;
    float spread = 0;  // the full width of the cone of directions
    // Turns each particle's up towards its start direction (raindrops along their fall).
    bool alignToDirection = false;

    // Over the particle's life, multiplying the start values.
    Curve sizeOverLifetime;
    Gradient colorOverLifetime;

    // Drawing. The sprite's longer side is the particle's size; none draws solid squares.
    std::shared_ptr<Sprite> sprite;
    int sortingOrder = 0;

    // Starts from the beginning of the duration, unless already playing.
    void Play();
    // Ends emission; the live particles finish their lives unless cleared.
    void Stop(bool clear = false);
    void Clear();
    // From Play until Stop; a system that does not loop stops by itself once its duration is over and
    // its last particle has died.
    bool isPlaying() const { return _playing; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(_time); }

    // Moves the system on by the frame's time, scaled or not; the particle server calls it after the
    // animators.
    void Advance(float scaledDelta, float unscaledDelta);

    void CollectDrawItems(DrawList& list) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemoved() override;

private:
    struct Particle {
        // Where and how it started, in the simulation space; the motion is worked out from its age.
        Vector3 origin;
        Vector2 velocity;
        Vector2 acceleration;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float angularVelocity = 0;
        Color color;
    };

    void Simulate(float delta);
    // Emits what falls due from cycle time `from` to `to`, which end `frameLeft` seconds before the
    // frame does: each particle starts as old as it would be had it been emitted at its exact time.
    int Capped(double count) const;
    void EmitDue(double from, double to, double frameLeft);
    void Emit(int count, float age);
    // The system's units to world units: its pose and the scale its scaling mode keeps.
    Matrix4x4 UnitsToWorld() const;
    Vector3 UnitScale() const;

    std::vector<Particle> _particles;
    bool _playing = false;
    double _time = 0;
    // Particles owed by the rate but not yet emitted, a fraction below one.
    double _rateDebt = 0;
};

}  // namespace rt
