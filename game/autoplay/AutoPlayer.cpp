#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/battle/BattleSession.h"
#include "game/battle/Ice.h"
#include "game/battle/Lollipop.h"
#include "game/battle/Star.h"
#include "game/battle/TargetRoot.h"
#include "game/layout/MainCamera.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Time.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/Camera.h"

namespace {

constexpr float kEarthGravity = 9.81f;
// How long the player remembers what it saw: the reaction delay and a little more.
constexpr double kMemorySeconds = 0.5;
// A promise is kept until the player should have seen the lollipop meet its plate.
constexpr double kPromiseSlack = 0.1;
// Frames the finger stays off the screen between two plates, so the touch table shows the lift.
constexpr int kLiftFrames = 2;
// A change of speed between two frames beyond what gravity makes: the lollipop hit something.
constexpr float kKnockedSpeed = 1;

float Distance(rt::Vector2 a, rt::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Moves `from` towards `to` by at most `step`; true when it got there.
bool Approach(rt::Vector2& from, rt::Vector2 to, float step) {
    const float left = Distance(from, to);
    if (left <= step) {
        from = to;
        return true;
    }
    from.x += (to.x - from.x) * step / left;
    from.y += (to.y - from.y) * step / left;
    return false;
}

}  // namespace

AutoPlayer* AutoPlayer::Create(const AutoPlayerSkill& skill, uint32_t seed) {
    auto* player = rt::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    player->skill = skill;
    player->_random.seed(seed);
    instance = player;
    return player;
}

AutoPlayer* AutoPlayer::CreateReplaying(std::multimap<long long, rt::Touch> touches) {
    AutoPlayer* player = Create(AutoPlayerSkill{}, 0);
    player->_replaying = std::move(touches);
    return player;
}

void AutoPlayer::Update() {
    TouchManager* touches = TouchManager::GetInstance();
    if (!touches->inputAction) touches->inputAction = TouchManager::InputAction(this, &AutoPlayer::Feed);
    if (_replaying) return;
    if (BattleSession::lollipops.empty() || !MainCamera::GetCamera()) {
        // Between battles the finger rests and the player forgets what it saw.
        _seen.clear();
        _promised.clear();
        _plan.reset();
        _finger = Finger::Up;
        return;
    }
    Look();
    Think();
    Move(rt::Time::deltaTime());
}

void AutoPlayer::Look() {
    const double now = rt::Time::time();
    const float elapsed = static_cast<float>(now - _lastLook);
    _lastLook = now;
    const SwipePlanner::Bounds bounds = FieldBounds();
    auto onScreen = [&bounds](rt::Vector2 p) {
        return p.x >= bounds.left && p.x <= bounds.right && p.y >= bounds.bottom && p.y <= bounds.top;
    };

    FieldSnapshot seen;
    seen.time = now;
    seen.energy = BattleSession::curEnergy();
    for (const auto& ref : BattleSession::lollipops) {
        const Lollipop* lollipop = ref.get();
        if (!lollipop || !lollipop->rigid || !lollipop->gameObject()->activeInHierarchy()) continue;
        const rt::Vector3 at = lollipop->transform()->position();
        if (!onScreen({at.x, at.y})) continue;
        seen.lollipops.push_back({lollipop->GetInstanceID(),
                                  {at.x, at.y},
                                  lollipop->rigid->velocity(),
                                  lollipop->rigid->gravityScale() * kEarthGravity});
    }
    std::vector<const TargetRoot*> held;
    for (const auto& ref : BattleSession::targets)
        if (const auto* ice = dynamic_cast<const Ice*>(ref.get()); ice && !ice->ejected && ice->item)
            held.push_back(ice->item.get());
    std::map<int64_t, rt::Vector2> positions;
    for (const auto& ref : BattleSession::targets) {
        const TargetRoot* target = ref.get();
        if (!target || !target->gameObject()->activeInHierarchy()) continue;
        if (std::find(held.begin(), held.end(), target) != held.end()) continue;
        const rt::Vector3 at = target->transform()->position();
        if (!onScreen({at.x, at.y})) continue;
        SeenTarget seenTarget;
        seenTarget.id = target->GetInstanceID();
        seenTarget.position = {at.x, at.y};
        seenTarget.type = dynamic_cast<const Star*>(target) ? TargetType::Star : target->type;
        seenTarget.ice = dynamic_cast<const Ice*>(target) != nullptr;
        if (auto before = _lastTargetPositions.find(seenTarget.id);
            before != _lastTargetPositions.end() && elapsed > 0)
            seenTarget.velocity = {(at.x - before->second.x) / elapsed, (at.y - before->second.y) / elapsed};
        positions[seenTarget.id] = seenTarget.position;
        seen.targets.push_back(seenTarget);
    }
    _lastTargetPositions = std::move(positions);
    _seen.push_back(std::move(seen));
    while (_seen.size() > 1 && _seen.front().time < now - skill.reactionDelay - kMemorySeconds)
        _seen.pop_front();
}

const FieldSnapshot* AutoPlayer::Seen() const {
    const double now = rt::Time::time();
    const FieldSnapshot* seen = nullptr;
    for (const FieldSnapshot& snapshot : _seen)
        if (snapshot.time <= now - skill.reactionDelay + 1e-6) seen = &snapshot;
    return seen;
}

void AutoPlayer::Think() {
    const FieldSnapshot* seen = Seen();
    if (!seen) return;
    std::erase_if(_promised, [seen](const auto& entry) { return entry.second + kPromiseSlack < seen->time; });
    // A lollipop seen knocked off its course (an ice block, another lollipop) needs a new plate: the one
    // on its way is given up if it is not down yet.
    for (int64_t id : KnockedOff(*seen)) {
        _promised.erase(id);
        if (_finger == Finger::Travelling && _plan->lollipop == id) _finger = Finger::Up;
    }
    if (_finger == Finger::Travelling && _plan->arrival < rt::Time::time()) {
        _promised.erase(_plan->lollipop);
        _finger = Finger::Up;
    }
    if (_finger != Finger::Up) return;
    std::vector<int64_t> promised;
    for (const auto& [id, arrival] : _promised) promised.push_back(id);
    _plan = SwipePlanner(skill, FieldBounds()).Choose(*seen, rt::Time::time(), _hand, promised);
    if (!_plan) return;
    _promised[_plan->lollipop] = _plan->arrival;

    // The hand shakes: the whole plate lands a little off and turned a little.
    std::normal_distribution<float> offset(0, skill.aimError), turn(0, skill.angleError);
    const rt::Vector2 shift{offset(_random), offset(_random)};
    const float radians = turn(_random) * std::numbers::pi_v<float> / 180;
    const rt::Vector2 aimed{(_plan->start.x + _plan->end.x) / 2, (_plan->start.y + _plan->end.y) / 2};
    auto place = [&](rt::Vector2 p) {
        const float x = p.x - aimed.x, y = p.y - aimed.y;
        return rt::Vector2{aimed.x + shift.x + x * std::cos(radians) - y * std::sin(radians),
                           aimed.y + shift.y + x * std::sin(radians) + y * std::cos(radians)};
    };
    _plan->start = place(_plan->start);
    _plan->end = place(_plan->end);
    _finger = Finger::Travelling;
}

std::vector<int64_t> AutoPlayer::KnockedOff(const FieldSnapshot& seen) const {
    std::vector<int64_t> knocked;
    const FieldSnapshot* before = nullptr;
    for (const FieldSnapshot& snapshot : _seen) {
        if (&snapshot == &seen) break;
        before = &snapshot;
    }
    if (!before) return knocked;
    const float elapsed = static_cast<float>(seen.time - before->time);
    for (const SeenLollipop& now : seen.lollipops)
        for (const SeenLollipop& then : before->lollipops)
            if (now.id == then.id &&
                Distance(now.velocity, {then.velocity.x, then.velocity.y - then.fall * elapsed}) >
                    kKnockedSpeed)
                knocked.push_back(now.id);
    return knocked;
}

void AutoPlayer::Move(float seconds) {
    switch (_finger) {
        case Finger::Up:
            break;
        case Finger::Travelling:
            // A finger put down on the interface (a button, a screen still fading) draws nothing, so the
            // player waits for a clear field, or gives the plate up once it would come too late.
            if (Approach(_hand, _plan->start, skill.handSpeed * seconds) && !OnInterface(_hand)) {
                _finger = Finger::Down;
                _began = false;
                _reported.reset();
            }
            break;
        case Finger::Down:
            if (_began && Approach(_hand, _plan->end, skill.swipeSpeed * seconds)) {
                _finger = Finger::Lifted;
                _liftedFrames = 0;
            }
            break;
        case Finger::Lifted:
            if (++_liftedFrames > kLiftFrames) _finger = Finger::Up;
            break;
    }
}

void AutoPlayer::Feed(TouchManager::TouchTable& table) {
    if (_replaying) {
        auto [from, to] = _replaying->equal_range(rt::Time::frameCount());
        for (auto at = from; at != to; ++at) table.Add(at->second.fingerId, at->second);
        return;
    }
    if (_finger != Finger::Down) return;
    rt::Touch touch;
    touch.fingerId = 0;
    touch.position = ScreenOf(_hand);
    touch.rawPosition = ScreenOf(_plan->start);
    if (_reported) touch.deltaPosition = {touch.position.x - _reported->x, touch.position.y - _reported->y};
    touch.phase = _began ? rt::TouchPhase::Moved : rt::TouchPhase::Began;
    _began = true;
    _reported = touch.position;
    table.Add(touch.fingerId, touch);
    if (onTouch) onTouch(rt::Time::frameCount(), touch);
}

SwipePlanner::Bounds AutoPlayer::FieldBounds() const {
    const rt::Camera* camera = MainCamera::GetCamera();
    const rt::Vector3 low = camera->ScreenToWorldPoint({0, 0, 0});
    const rt::Vector3 high = camera->ScreenToWorldPoint(
        {static_cast<float>(rt::Screen::width()), static_cast<float>(rt::Screen::height()), 0});
    return {low.x, high.x, low.y, high.y};
}

bool AutoPlayer::OnInterface(rt::Vector2 world) {
    rt::Touch touch;
    touch.position = ScreenOf(world);
    return TouchManager::GetInstance()->IsTouchOnInterface(touch);
}

rt::Vector2 AutoPlayer::ScreenOf(rt::Vector2 world) {
    const rt::Vector3 at = MainCamera::GetCamera()->WorldToScreenPoint({world.x, world.y, 0});
    return {at.x, at.y};
}
