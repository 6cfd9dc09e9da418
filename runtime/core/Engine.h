#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "runtime/core/Clock.h"
#include "runtime/core/Subsystem.h"
#include "runtime/core/SubsystemList.h"

namespace rt {

class Component;
class GameObject;
class Object;
class Transform;
struct PlatformEvent;

// Owns the scene and runs the frame (Step tells its order). One engine is current at a time (the
// program's, or a test's).
class Engine {
public:
    // The default servers (DefaultSubsystems). Without a clock the engine runs on its own manual clock.
    explicit Engine(Clock* clock = nullptr);
    // Only the listed servers, in the list's order.
    explicit Engine(SubsystemList subsystems, Clock* clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Asking with no engine current is a failed check.
    static Engine& Current();
    static bool HasCurrent();

    Clock& clock() { return *_clock; }
    // The engine's own clock when it was made without one, else null.
    ManualClock* manualClock() { return _ownClock.get(); }

    // One frame (one thread; the same in the window and headless):
    //   1. platform events (OnPlatformEvent), then BeginFrame: the frame's input is applied, root
    //      canvases follow the screen;
    //   2. time: real delta capped at 1/3 s, scaled delta;
    //   3. fixed steps, as many as the scaled time owes (at most five): Start of new components,
    //      FixedUpdate, then FixedStep: physics and its contact events;
    //   4. BeforeUpdate: ended voices leave, pointer input becomes clicks;
    //   5. Start, then Update in creation order;
    //   6. LateUpdate of the components that were there when Update began; AfterLateUpdate: animators,
    //      then particles (so an animated emitter emits from this frame's pose); Layout: layout groups
    //      and widget transitions; Draw;
    //   7. EndFrame, then pending destructions.
    // A component created during a phase first takes part in the next phase of that kind. Within each
    // hook the servers run in the order of the engine's list (DefaultSubsystems unless it was given one).
    void Step();
    // The clock's readings the engine works from: when time started, and the last frame's.
    double startClockTime() const { return _startTime; }
    double frameClockTime() const { return _lastFrameTime; }
    // Time starts again at the clock's present reading; before the first frame only (a replay sets its
    // clock to where the recorded session's time started).
    void RestartClock();

    // The listed server, made on first use. A server that is not in the engine's list is a failed
    // check (in Release it is then made and run last, so the session goes on).
    template <class T>
    T& GetSubsystem();
    // The server if it has been made, else none.
    template <class T>
    T* FindSubsystem() const;

    // The engine acts on quit, minimize and restore (application pause), focus and resize (the screen's
    // size) itself, then passes every event to the servers.
    void DispatchPlatformEvent(const PlatformEvent& event);
    // Hears every platform event before the engine acts on it (a session recorder); none by default.
    void SetPlatformEventTap(std::function<void(const PlatformEvent&)> tap) { _eventTap = std::move(tap); }
    // Servers hear ApplicationPause, then active components OnApplicationPause.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return _paused; }
    // Active components hear OnApplicationFocus.
    void SetApplicationFocused(bool focused);
    bool applicationFocused() const { return _focused; }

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
    template <class F>
    void ForEachSubsystem(F&& hook);
    template <class F>
    void ForEachActiveComponent(const char* callbackName, F&& callback);
    Subsystem& ListedSubsystem(const std::type_info& type, SubsystemList::Factory unlisted);
    Subsystem* FindSubsystem(std::type_index type) const;
    void UpdateRunning();

    struct Slot {
        std::type_index type;
        SubsystemList::Factory make;
        std::unique_ptr<Subsystem> server;  // null until first asked for
    };

    std::unique_ptr<ManualClock> _ownClock;
    Clock* _clock;
    double _startTime = 0;
    double _lastFrameTime = 0;
    double _fixedAccumulator = 0;
    bool _paused = false;
    bool _focused = true;
    bool _quitRequested = false;
    std::function<void(const PlatformEvent&)> _eventTap;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _phaseLists[kPhaseListCount];
    std::vector<Component*> _pendingStart;
    std::vector<std::unique_ptr<Component>> _destroyedComponents;
    std::vector<std::unique_ptr<GameObject>> _destroyedObjects;
    std::vector<std::unique_ptr<Component>> _finishingComponents;
    std::vector<std::unique_ptr<GameObject>> _finishingObjects;

    std::vector<Slot> _subsystems;
    // The servers made so far, in the list's order: what the hooks walk.
    std::vector<Subsystem*> _running;
    uint64_t _runningGeneration = 0;
    Engine* _previous = nullptr;
};

template <class T>
T& Engine::GetSubsystem() {
    return static_cast<T&>(ListedSubsystem(typeid(T), &SubsystemList::Make<T>));
}

template <class T>
T* Engine::FindSubsystem() const {
    return static_cast<T*>(FindSubsystem(typeid(T)));
}

// Destroys a scene object (with its children) or a component: out of look-ups and phases at once,
// OnDisable, OnDestroy and the memory at the end of the frame.
void Destroy(Object* target);

}  // namespace rt
