#include "runtime/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Check.h"
#include "runtime/core/Component.h"
#include "runtime/core/FrameOrder.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/PlatformEvent.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SafeCall.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Time.h"
#include "runtime/core/TypeName.h"

namespace rt {
namespace {
Engine* current = nullptr;

}  // namespace

void Time::Reset() {
    _timeScale = 1;
    _deltaTime = 0;
    _unscaledDeltaTime = 0;
    _fixedDeltaTime = 1.0f / 60.0f;
    _time = 0;
    _realtimeSinceStartup = 0;
    _frameCount = 0;
    _targetFrameRate = 60;
    _inFixedStep = false;
}

Engine::Engine(Clock* clock) : Engine(DefaultSubsystems(), clock) {}

Engine::Engine(SubsystemList subsystems, Clock* clock) : _clock(clock) {
    for (const SubsystemList::Entry& entry : subsystems.entries())
        _subsystems.push_back({entry.type, entry.make, nullptr});
    if (!_clock) {
        _ownClock = std::make_unique<ManualClock>();
        _clock = _ownClock.get();
    }
    _startTime = _lastFrameTime = _clock->Now();
    Time::Reset();
    _previous = current;
    current = this;
}

Engine::~Engine() {
    DestroyEverything();
    current = _previous;
}

Engine& Engine::Current() {
    SB_CHECK(current, "no engine is current");
    return *current;
}
bool Engine::HasCurrent() { return current != nullptr; }

void Engine::DestroyEverything() {
    // Destruction callbacks may make or destroy more; repeat until the scene is empty.
    for (int round = 0; round < 8 && !_objects.empty(); ++round) {
        for (GameObject* root : RootObjects()) DestroyObject(root);
        CompletePendingDestructions();
    }
    _objects.clear();
    // Later servers may lean on earlier ones while they go.
    _running.clear();
    for (auto slot = _subsystems.rbegin(); slot != _subsystems.rend(); ++slot) slot->server.reset();
}

GameObject* Engine::Adopt(std::unique_ptr<GameObject> object) {
    object->_sceneIndex = _objects.size();
    _objects.push_back(std::move(object));
    return _objects.back().get();
}

void Engine::Register(Component* component, unsigned phases) {
    if (phases & GameObject::kStart) _pendingStart.push_back(component);
    if (phases & GameObject::kFixedUpdate) _phaseLists[kFixedList].push_back(component);
    if (phases & GameObject::kUpdate) _phaseLists[kUpdateList].push_back(component);
    if (phases & GameObject::kLateUpdate) _phaseLists[kLateList].push_back(component);
}

void Engine::Step() {
    ForEachSubsystem([&](Subsystem& s) { s.BeginFrame(); });

    double now = _clock->Now();
    double real = std::max(0.0, now - _lastFrameTime);
    _lastFrameTime = now;
    ++Time::_frameCount;
    Time::_realtimeSinceStartup = now - _startTime;
    Time::_unscaledDeltaTime = static_cast<float>(std::min(real, static_cast<double>(Time::kMaxDeltaTime)));
    Time::_deltaTime = Time::_unscaledDeltaTime * Time::_timeScale;
    Time::_time += Time::_deltaTime;

    FixedSteps();
    ForEachSubsystem([&](Subsystem& s) { s.BeforeUpdate(); });

    size_t updateCount = _phaseLists[kUpdateList].size();
    size_t lateCount = _phaseLists[kLateList].size();
    RunStarts();
    RunPhase(kUpdateList, updateCount, "Update", &Component::Update);
    RunPhase(kLateList, lateCount, "LateUpdate", &Component::LateUpdate);

    ForEachSubsystem([&](Subsystem& s) { s.AfterLateUpdate(); });
    ForEachSubsystem([&](Subsystem& s) { s.Layout(); });
    ForEachSubsystem([&](Subsystem& s) { s.Draw(); });
    ForEachSubsystem([&](Subsystem& s) { s.EndFrame(); });
    CompletePendingDestructions();
}

void Engine::FixedSteps() {
    const double step = Time::_fixedDeltaTime;
    if (step <= 0) return;
    _fixedAccumulator += Time::_deltaTime;
    int steps = 0;
    while (_fixedAccumulator >= step && steps < Time::kMaxFixedStepsPerFrame) {
        Time::_inFixedStep = true;
        size_t fixedCount = _phaseLists[kFixedList].size();
        RunStarts();
        RunPhase(kFixedList, fixedCount, "FixedUpdate", &Component::FixedUpdate);
        ForEachSubsystem([&](Subsystem& s) { s.FixedStep(Time::_fixedDeltaTime); });
        Time::_inFixedStep = false;
        _fixedAccumulator -= step;
        ++steps;
    }
    // Time owed beyond the cap is dropped, so a slow frame cannot snowball.
    if (_fixedAccumulator >= step) _fixedAccumulator = std::fmod(_fixedAccumulator, step);
}

void Engine::RunStarts() {
    size_t count = _pendingStart.size();
    std::vector<Component*> waiting;
    for (size_t i = 0; i < count; ++i) {
        Component* component = _pendingStart[i];
        if (component->destroyed()) continue;
        if (!component->isActiveAndEnabled()) {
            waiting.push_back(component);
            continue;
        }
        component->_started = true;
        GuardCallback(component, "Start", [component] { component->Start(); });
    }
    // Components made during these Starts wait for the next phase.
    waiting.insert(waiting.end(), _pendingStart.begin() + static_cast<std::ptrdiff_t>(count),
                   _pendingStart.end());
    _pendingStart = std::move(waiting);
}

void Engine::RunPhase(PhaseList list, size_t count, const char* callbackName, void (Component::*callback)()) {
    auto& components = _phaseLists[list];
    for (size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (!component->isActiveAndEnabled()) continue;
        if ((component->_phases & GameObject::kStart) && !component->_started) continue;
        GuardCallback(component, callbackName, [component, callback] { (component->*callback)(); });
    }
}

void Engine::Destroy(Object* target) {
    if (!target || target->destroyed()) return;
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        DestroyObject(object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(component)) {
            Log::Error("A transform cannot be destroyed; destroy its object instead ('" +
                       component->gameObject()->path() + "')");
            return;
        }
        DestroyComponent(component);
    }
}

void Engine::DestroyComponent(Component* component) {
    GameObject* owner = component->gameObject();
    component->MarkDestroyed();
    GuardCallback(component, "OnRemoved", [component] { component->OnRemoved(); });
    auto& list = owner->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it != list.end()) {
        _destroyedComponents.push_back(std::move(*it));
        list.erase(it);
    }
}

void Engine::DestroyObject(GameObject* object) {
    if (object->destroyed()) return;
    if (Transform* parent = object->_transform->parent()) {
        auto& siblings = parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), object->_transform));
        object->_transform->_parent = nullptr;
    }
    std::vector<GameObject*> subtree{object};
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->_transform->children()) subtree.push_back(child->gameObject());
    }
    for (GameObject* dying : subtree) {
        dying->MarkDestroyed();
        // By index: a callback may still add a component to the dying object.
        for (size_t i = 0; i < dying->_components.size(); ++i) {
            Component* c = dying->_components[i].get();
            c->MarkDestroyed();
            GuardCallback(c, "OnRemoved", [c] { c->OnRemoved(); });
        }
    }
    for (GameObject* dying : subtree) {
        size_t index = dying->_sceneIndex;
        std::unique_ptr<GameObject> owned = std::move(_objects[index]);
        if (index + 1 != _objects.size()) {
            _objects[index] = std::move(_objects.back());
            _objects[index]->_sceneIndex = index;
        }
        _objects.pop_back();
        _destroyedObjects.push_back(std::move(owned));
    }
}

void Engine::CompletePendingDestructions() {
    while (!_destroyedComponents.empty() || !_destroyedObjects.empty()) {
        // Swapped with lists kept for the purpose, so that neither gives up its storage.
        auto& components = _finishingComponents;
        auto& objects = _finishingObjects;
        components.swap(_destroyedComponents);
        objects.swap(_destroyedObjects);
        auto dead = [](Component* c) { return c->destroyed(); };
        for (auto& list : _phaseLists) list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
        _pendingStart.erase(std::remove_if(_pendingStart.begin(), _pendingStart.end(), dead),
                            _pendingStart.end());

        auto finish = [](Component* c) {
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                GuardCallback(c, "OnDisable", [c] { c->OnDisable(); });
            }
            if (c->_awoken) GuardCallback(c, "OnDestroy", [c] { c->OnDestroy(); });
        };
        for (auto& component : components) finish(component.get());
        for (auto& object : objects)
            for (size_t i = 0; i < object->_components.size(); ++i) finish(object->_components[i].get());
        components.clear();
        objects.clear();
    }
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects)
        if (!object->_transform->parent()) roots.push_back(object.get());
    return roots;
}

GameObject* Engine::FindRootObject(std::string_view name) const {
    for (const auto& object : _objects)
        if (!object->_transform->parent() && object->name() == name) return object.get();
    return nullptr;
}

void Engine::DispatchPlatformEvent(const PlatformEvent& event) {
    using Kind = PlatformEvent::Kind;
    if (_eventTap) _eventTap(event);
    switch (event.kind) {
        case Kind::Quit:
            Quit();
            break;
        case Kind::Minimized:
        case Kind::Restored:
            SetApplicationPaused(event.kind == Kind::Minimized);
            break;
        case Kind::FocusGained:
        case Kind::FocusLost:
            SetApplicationFocused(event.kind == Kind::FocusGained);
            break;
        case Kind::Resized:
            if (event.width > 0 && event.height > 0) Screen::SetSize(event.width, event.height);
            break;
        default:
            break;
    }
    ForEachSubsystem([&](Subsystem& s) { s.OnPlatformEvent(event); });
}

void Engine::RestartClock() {
    SB_CHECK(Time::frameCount() == 0, "the clock restarts before the first frame only");
    _startTime = _lastFrameTime = _clock->Now();
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    ForEachSubsystem([&](Subsystem& s) { s.ApplicationPause(paused); });
    ForEachActiveComponent("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SetApplicationFocused(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    ForEachActiveComponent("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

template <class F>
void Engine::ForEachActiveComponent(const char* callbackName, F&& callback) {
    std::vector<Ref<Component>> receivers;
    for (const auto& object : _objects) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& component : object->_components) receivers.emplace_back(component.get());
    }
    for (const auto& receiver : receivers) {
        Component* c = receiver.get();
        if (c && c->isActiveAndEnabled()) GuardCallback(c, callbackName, [&] { callback(*c); });
    }
}

template <class F>
void Engine::ForEachSubsystem(F&& hook) {
    // A hook may make a server (a component asking for one for the first time): it joins in its place,
    // and the walk goes on after the server that made it.
    const uint64_t generation = _runningGeneration;
    for (size_t i = 0; i < _running.size(); ++i) {
        Subsystem* server = _running[i];
        hook(*server);
        if (_runningGeneration != generation)
            i = static_cast<size_t>(std::find(_running.begin(), _running.end(), server) - _running.begin());
    }
}

void Engine::UpdateRunning() {
    _running.clear();
    for (const Slot& slot : _subsystems)
        if (slot.server) _running.push_back(slot.server.get());
    ++_runningGeneration;
}

Subsystem& Engine::ListedSubsystem(const std::type_info& type, SubsystemList::Factory unlisted) {
    // By index: making a server may ask for others.
    for (size_t i = 0; i < _subsystems.size(); ++i) {
        if (_subsystems[i].type != type) continue;
        if (!_subsystems[i].server) {
            std::unique_ptr<Subsystem> made = _subsystems[i].make();
            _subsystems[i].server = std::move(made);
            UpdateRunning();
        }
        return *_subsystems[i].server;
    }
    const bool listed = false;
    SB_CHECK(listed, (ReadableTypeName(type) + " is not in the engine's list of servers").c_str());
    const size_t index = _subsystems.size();
    _subsystems.push_back({type, unlisted, nullptr});
    std::unique_ptr<Subsystem> made = unlisted();
    _subsystems[index].server = std::move(made);
    UpdateRunning();
    return *_subsystems[index].server;
}

Subsystem* Engine::FindSubsystem(std::type_index type) const {
    for (const Slot& slot : _subsystems)
        if (slot.type == type) return slot.server.get();
    return nullptr;
}

void Destroy(Object* target) {
    if (Engine::HasCurrent()) Engine::Current().Destroy(target);
}

}  // namespace rt
