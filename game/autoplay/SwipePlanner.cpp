#include "game/autoplay/SwipePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// What a player learns of the field by playing: the lollipop's size and speed limits after a bounce
// (Object/Lollipop, LollipopSpeed), a target's reach and a plate's thickness (Object/CatchPlate).
constexpr float kRadius = 0.5f;
constexpr float kTargetReach = 0.4f;
constexpr float kIceReach = 0.6f;
// What meeting an ice block costs: more than a star is worth.
constexpr float kIcePenalty = -1.5f;
constexpr float kPlateHalfThickness = 0.167f;
constexpr float kMaxSpeedX = 6, kMinSpeedY = 6, kMaxSpeedY = 8;

constexpr float kStep = 1.0f / 60;
// Plates are laid between these heights, at these angles from level.
constexpr float kLowest = -7, kHighest = 3.5f, kHeightStep = 0.5f;
constexpr float kMaxAngle = 40, kAngleStep = 5;
// How far off its middle (a share of its length) a plate may meet the lollipop.
constexpr float kMaxSlide = 0.3f;
// A plate should be whole a moment before the lollipop meets it.
constexpr double kReadyMargin = 0.05;
// A released plate stays 2 s: one drawn too early is gone before the lollipop comes down.
constexpr double kPlateLife = 1.7;
// Room a plate leaves the lollipop's path before they are meant to meet, and for how long before.
constexpr float kClearance = 0.15f, kClearSeconds = 0.15f;

float Length(rt::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Distance(rt::Vector2 a, rt::Vector2 b) { return Length({a.x - b.x, a.y - b.y}); }

float DistanceToSegment(rt::Vector2 p, rt::Vector2 a, rt::Vector2 b) {
    const rt::Vector2 ab{b.x - a.x, b.y - a.y};
    const float span = ab.x * ab.x + ab.y * ab.y;
    const float t = span > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / span, 0.0f, 1.0f) : 0;
    return Distance(p, {a.x + ab.x * t, a.y + ab.y * t});
}

float ClampMagnitude(float value, float floor, float ceiling) {
    const float size = std::clamp(std::abs(value), floor, ceiling);
    return value < 0 ? -size : size;
}

rt::Vector2 Limit(rt::Vector2 velocity) {
    return {ClampMagnitude(velocity.x, 0, kMaxSpeedX), ClampMagnitude(velocity.y, kMinSpeedY, kMaxSpeedY)};
}

}  // namespace

rt::Vector2 SwipePlanner::Bounce(rt::Vector2 velocity, float angle) {
    const float radians = angle * std::numbers::pi_v<float> / 180;
    const rt::Vector2 normal{-std::sin(radians), std::cos(radians)};
    const float along = velocity.x * normal.x + velocity.y * normal.y;
    if (along >= 0) return velocity;
    return Limit({velocity.x - 2 * along * normal.x, velocity.y - 2 * along * normal.y});
}

std::vector<SwipePlanner::Sample> SwipePlanner::Fly(rt::Vector2 position, rt::Vector2 velocity, float fall,
                                                    float seconds) const {
    std::vector<Sample> path;
    const float left = _bounds.left + kRadius, right = _bounds.right - kRadius, top = _bounds.top - kRadius;
    for (float t = 0; t <= seconds && position.y > _bounds.bottom - kRadius; t += kStep) {
        path.push_back({t, position, velocity});
        velocity.y -= fall * kStep;
        position.x += velocity.x * kStep;
        position.y += velocity.y * kStep;
        // A wall sends it back, and like every collision its speed limits apply.
        const bool side = (position.x < left && velocity.x < 0) || (position.x > right && velocity.x > 0);
        const bool roof = position.y > top && velocity.y > 0;
        if (side) velocity.x = -velocity.x;
        if (roof) velocity.y = -velocity.y;
        if (side || roof) velocity = Limit(velocity);
    }
    return path;
}

float SwipePlanner::Worth(TargetType type, float energy) {
    switch (type) {
        case TargetType::Star:
            return 1;
        case TargetType::Cake:
            return 4;
        case TargetType::Spiral:
            return 2;
        case TargetType::Candy:
            return energy < 150 ? 1.5f : 0.5f;
        case TargetType::GoodClock:
            return 0.5f;
        case TargetType::BadClock:
            return -0.5f;
        case TargetType::Ice:
            return 0;
    }
    return 0;
}

float SwipePlanner::Gain(const FieldSnapshot& seen, double from, const std::vector<Sample>& flight,
                         float floor) const {
    const float ahead = static_cast<float>(from - seen.time);
    auto where = [ahead](const SeenTarget& target, const Sample& at) {
        const float t = ahead + at.t;
        return rt::Vector2{target.position.x + target.velocity.x * t,
                           target.position.y + target.velocity.y * t};
    };
    // The flight counts until it comes down past the plate's height again, or meets an ice block: a block
    // throws the lollipop off anywhere, so it is worth steering clear of.
    size_t end = 0;
    bool risen = false, iced = false;
    for (; end < flight.size() && !iced; ++end) {
        const Sample& at = flight[end];
        if (at.velocity.y < 0 && at.position.y < floor && risen) break;
        risen = risen || at.velocity.y < 0;
        iced = std::any_of(seen.targets.begin(), seen.targets.end(), [&](const SeenTarget& target) {
            return target.ice && Distance(where(target, at), at.position) < kRadius + kIceReach;
        });
    }
    float gain = iced ? kIcePenalty : 0;
    for (const SeenTarget& target : seen.targets) {
        if (target.ice) continue;
        for (size_t i = 0; i < end; ++i)
            if (Distance(where(target, flight[i]), flight[i].position) < kRadius + kTargetReach) {
                gain += Worth(target.type, seen.energy);
                break;
            }
    }
    return gain;
}

std::optional<SwipePlanner::Plan> SwipePlanner::Choose(const FieldSnapshot& seen, double now,
                                                       rt::Vector2 hand,
                                                       const std::vector<int64_t>& skip) const {
    struct Candidate {
        const SeenLollipop* ball;
        std::vector<Sample> path;
        float deadline;
    };
    // The lollipop that would be lost first is saved first: one finger cannot save two at once.
    std::vector<Candidate> balls;
    for (const SeenLollipop& ball : seen.lollipops) {
        if (std::find(skip.begin(), skip.end(), ball.id) != skip.end()) continue;
        Candidate candidate{&ball, Fly(ball.position, ball.velocity, ball.fall, 4), 0};
        if (candidate.path.empty()) continue;
        candidate.deadline = candidate.path.back().t;
        balls.push_back(std::move(candidate));
    }
    std::sort(balls.begin(), balls.end(),
              [](const auto& a, const auto& b) { return a.deadline < b.deadline; });

    const float halfWidth = (_bounds.right - _bounds.left) / 2;
    const float middle = (_bounds.right + _bounds.left) / 2;
    for (const Candidate& ball : balls) {
        std::optional<Plan> best;
        float bestScore = -std::numeric_limits<float>::infinity();
        for (float height = kLowest; height <= kHighest; height += kHeightStep) {
            auto meet = std::find_if(ball.path.begin(), ball.path.end(), [height](const Sample& s) {
                return s.velocity.y < 0 && s.position.y <= height;
            });
            if (meet == ball.path.end()) continue;
            const double arrival = seen.time + meet->t;
            for (float angle = -kMaxAngle; angle <= kMaxAngle; angle += kAngleStep) {
                const float radians = angle * std::numbers::pi_v<float> / 180;
                const rt::Vector2 along{std::cos(radians), std::sin(radians)};
                const rt::Vector2 normal{-along.y, along.x};
                const float offset = kRadius + kPlateHalfThickness, half = _skill.plateLength / 2;
                const rt::Vector2 centre{meet->position.x - normal.x * offset,
                                         meet->position.y - normal.y * offset};
                // Near a wall the plate slides along itself to stay on screen, as long as the lollipop
                // still meets it well inside its ends.
                float slide = 0;
                if (centre.x - along.x * half < _bounds.left)
                    slide = _bounds.left - (centre.x - along.x * half);
                if (centre.x + along.x * half > _bounds.right)
                    slide = _bounds.right - (centre.x + along.x * half);
                slide /= along.x;
                if (std::abs(slide) > kMaxSlide * _skill.plateLength) continue;
                const rt::Vector2 a{centre.x + along.x * (slide - half), centre.y + along.y * (slide - half)};
                const rt::Vector2 b{centre.x + along.x * (slide + half), centre.y + along.y * (slide + half)};
                const bool fromA = Distance(hand, a) <= Distance(hand, b);
                const rt::Vector2 start = fromA ? a : b, end = fromA ? b : a;
                const double ready =
                    now + Distance(hand, start) / _skill.handSpeed + _skill.plateLength / _skill.swipeSpeed;
                if (ready + kReadyMargin > arrival || arrival > ready + kPlateLife) continue;
                // A plate across the way up would knock the lollipop back down before it meets it.
                const float clear = kRadius + kPlateHalfThickness + kClearance;
                const bool inTheWay = std::any_of(ball.path.begin(), meet, [&](const Sample& s) {
                    return seen.time + s.t >= now && s.t < meet->t - kClearSeconds &&
                           DistanceToSegment(s.position, a, b) < clear;
                });
                if (inTheWay) continue;
                const rt::Vector2 out = Bounce(meet->velocity, angle);
                if (out.y <= 0) continue;
                const std::vector<Sample> flight = Fly(meet->position, out, ball.ball->fall, 3);
                const float gain = Gain(seen, arrival, flight, height);
                // Where it comes down again: away from the walls, the next plate is easier.
                float landing = flight.back().position.x;
                for (const Sample& s : flight)
                    if (s.velocity.y < 0 && s.position.y <= height) {
                        landing = s.position.x;
                        break;
                    }
                const float score = gain - 0.1f * std::abs(landing - middle) / halfWidth -
                                    0.05f * std::abs(angle) / kMaxAngle - 0.02f * std::abs(height + 3);
                if (score > bestScore) {
                    bestScore = score;
                    best = Plan{ball.ball->id, start, end, arrival, gain};
                }
            }
        }
        if (best) return best;
    }
    return std::nullopt;
}
