#pragma once
#include <optional>

#include "game/autoplay/AutoPlayerSkill.h"
#include "game/autoplay/FieldSnapshot.h"
#include "runtime/core/Vector2.h"
#include "runtime/render/CameraView.h"

// Chooses the next plate: under which lollipop, at what height and angle, so that the bounce sends it
// through as much as it can eat. Works from a snapshot alone, as a player judges a falling ball by eye:
// free flight under its gravity, bounces off the side and top walls, targets going on as they go.
class SwipePlanner {
public:
    struct Bounds {
        float left = -5, right = 5, bottom = -rt::kFieldHalfHeight, top = rt::kFieldHalfHeight;
    };
    struct Plan {
        int64_t lollipop = 0;
        // The plate, from where the finger touches down to where it is lifted.
        rt::Vector2 start, end;
        // Game time at which the lollipop should meet the plate, and what it is expected to eat.
        double arrival = 0;
        float gain = 0;
    };

    SwipePlanner(const AutoPlayerSkill& skill, Bounds bounds) : _skill(skill), _bounds(bounds) {}

    // The best plate for a lollipop not in `skip`, or none when no lollipop can be reached in time. `now`
    // is the game time the finger starts from, at `hand`.
    std::optional<Plan> Choose(const FieldSnapshot& seen, double now, rt::Vector2 hand,
                               const std::vector<int64_t>& skip) const;

    // The velocity a lollipop leaves a plate of the given angle (degrees) with, as the plate's bounce
    // and the lollipop's speed limits make it.
    static rt::Vector2 Bounce(rt::Vector2 velocity, float angle);

private:
    struct Sample {
        float t;
        rt::Vector2 position, velocity;
    };
    // Free flight, sampled every step, for at most `seconds`.
    std::vector<Sample> Fly(rt::Vector2 position, rt::Vector2 velocity, float fall, float seconds) const;
    // What the flight eats: the worth of each target it passes through on its way up and down again.
    float Gain(const FieldSnapshot& seen, double from, const std::vector<Sample>& flight, float floor) const;
    static float Worth(TargetType type, float energy);

    AutoPlayerSkill _skill;
    Bounds _bounds;
};
