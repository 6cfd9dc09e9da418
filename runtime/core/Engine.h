#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "runtime/core/Clock.h"
#include "runtime/core/Subsystem.h"

namespace rt {

class Component;
class GameObject;
class Object;
class Transform;

// Owns the scene and runs the frame. One engine is current at a time (the program's, or a test's).
//
// A frame: platform events; time; fixed steps (Start of new components, FixedUpdate, physics and its
// events) as many as the scaled time owes, at most five; interface events; Start, then Update in
// creation order; LateUpdate of the components that were there when Update began; animators,
// particles, layout, drawing; pending destructions. A component created during a phase first takes
// part in the next phase of that kind.
class Engine {
public:
    // Without a clock the engine runs on its own manual clock.
    explicit Engine(Clock* clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Clock& clock() { return *_clock; }
    // The engine's own clock when it was made without one, else null.
    ManualClock* manualClock() { return _ownClock.get(); }

    void Step();

    template <class T>
    T& GetSubsystem();
    template <class T>
    T* FindSubsystem() const;
    void DispatchPlatformEvent(const SDL_Event& event);
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return _paused; }

    void Quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

    // The objects without a parent, in creation order.
    std::vector<GameObject*> RootObjects() const;
    GameObject* FindRootObject(std::string_view name) const;
    void Destroy(Object* target);
    size_t objectCount() const { return _objects.size(); }

private:
    friend class GameObject;
    friend class Component;
    enum PhaseList { kFixedList, kUpdateList, kLateList, kPhaseListCount };

    GameObject* Adopt(std::unique_ptr<GameObject> object);
    void Register(Component* component, unsigned phases);
    void RunStarts();
    void RunPhase(PhaseList list, size_t count, const char* callbackName, void (Component::*callback)());
    void FixedSteps();
    void DestroyObject(GameObject* object);
    void DestroyComponent(Component* component);
    void CompletePendingDestructions();
    void DestroyEverything();
    void AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> subsystem);
    template <class F>
    void ForEachSubsystem(F&& hook);
    Subsystem* FindSubsystem(std::type_index type) const;

    std::unique_ptr<ManualClock> _ownClock;
    Clock* _clock;
    double _startTime = 0;
    double _lastFrameTime = 0;
    double _fixedAccumulator = 0;
    bool _paused = false;
    bool _quitRequested = false;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _phaseLists[kPhaseListCount];
    std::vector<Component*> _pendingStart;
    std::vector<std::unique_ptr<Component>> _destroyedComponents;
    std::vector<std::unique_ptr<GameObject>> _destroyedObjects;

    std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> _subsystems;
    Engine* _previous = nullptr;
};

template <class T>
T& Engine::GetSubsystem() {
    if (auto* found = FindSubsystem(typeid(T))) return static_cast<T&>(*found);
    auto created = std::make_unique<T>();
    T& result = *created;
    AddSubsystem(typeid(T), std::move(created));
    return result;
}

template <class T>
T* Engine::FindSubsystem() const {
    return static_cast<T*>(FindSubsystem(typeid(T)));
}

// Destroys a scene object (with its children) or a component: out of look-ups and phases at once,
// OnDisable, OnDestroy and the memory at the end of the frame.
void Destroy(Object* target);

}  // namespace rt
