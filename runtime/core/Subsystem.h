#pragma once

namespace rt {

struct PlatformEvent;

// A server or driver plugged into the frame loop. Engine::Step tells where each hook sits in the frame;
// each is called on every subsystem in the order of the engine's list (DefaultSubsystems in
// FrameOrder.h).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void OnPlatformEvent(const PlatformEvent& /*event*/) {}
    // After the platform events, before time moves: input servers finish the frame's input here.
    virtual void BeginFrame() {}
    // After every FixedUpdate of one fixed step.
    virtual void FixedStep(float /*dt*/) {}
    // After physics, before Update: interface events.
    virtual void BeforeUpdate() {}
    // After LateUpdate: animators and particles.
    virtual void AfterLateUpdate() {}
    // After AfterLateUpdate: interface layout.
    virtual void Layout() {}
    virtual void Draw() {}
    // Before pending destructions complete.
    virtual void EndFrame() {}
    virtual void ApplicationPause(bool /*paused*/) {}
};

}  // namespace rt
