#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "game/autoplay/AutoPlayerSkill.h"
#include "game/autoplay/FieldSnapshot.h"
#include "game/autoplay/SwipePlanner.h"
#include "game/input/TouchManager.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Vector2.h"
#include "runtime/input/Touch.h"

// A player that keeps the lollipops up with one finger. It sees only what is on screen (where the
// lollipops and targets are and how they move), acts on what it saw a reaction delay ago, and plays only
// through the touch table, as a finger does. Its own seeded generator makes its hand shake, so it never
// draws on the game's shared random numbers and a replay of its fingers plays out the same.
class AutoPlayer : public rt::Component {
public:
    static inline rt::Ref<AutoPlayer> instance;

    AutoPlayerSkill skill;
    // Hears every touch the player puts in the touch table, with the frame it was put there for.
    std::function<void(long long frame, const rt::Touch&)> onTouch;

    // A root object "AutoPlayer" with the component; it plays every battle from then on.
    static AutoPlayer* Create(const AutoPlayerSkill& skill, uint32_t seed);
    // The same object, that only puts recorded touches back in the table at their frames: the player of
    // a replayed session, which must not think again.
    static AutoPlayer* CreateReplaying(std::multimap<long long, rt::Touch> touches);

    void Update() override;

private:
    enum class Finger { Up, Travelling, Down, Lifted };

    void Feed(TouchManager::TouchTable& table);
    void Look();
    void Think();
    void Move(float seconds);
    // The newest snapshot at least the reaction delay old.
    const FieldSnapshot* Seen() const;
    // The lollipops whose speed changed between the snapshot before `seen` and `seen` itself.
    std::vector<int64_t> KnockedOff(const FieldSnapshot& seen) const;
    SwipePlanner::Bounds FieldBounds() const;
    static rt::Vector2 ScreenOf(rt::Vector2 world);
    static bool OnInterface(rt::Vector2 world);

    std::optional<std::multimap<long long, rt::Touch>> _replaying;
    std::mt19937 _random;
    std::deque<FieldSnapshot> _seen;
    std::map<int64_t, rt::Vector2> _lastTargetPositions;
    double _lastLook = 0;

    // The lollipops a plate is already on its way for, until they should have met it.
    std::map<int64_t, double> _promised;
    std::optional<SwipePlanner::Plan> _plan;
    Finger _finger = Finger::Up;
    // Where the finger is (world units), and where it was at the last touch it reported (pixels).
    rt::Vector2 _hand{0, -5};
    std::optional<rt::Vector2> _reported;
    bool _began = false;
    int _liftedFrames = 0;
};
