#pragma once
#include "runtime/core/SubsystemList.h"

namespace rt {

// The frame, as Engine::Step runs it (one thread; the same in the window and headless):
//   1. platform events (OnPlatformEvent), then BeginFrame: the frame's input is applied, root canvases
//      follow the screen;
//   2. time: real delta capped at 1/3 s, scaled delta;
//   3. fixed steps, as many as the scaled time owes (at most five): Start of new components,
//      FixedUpdate, then FixedStep: physics and its contact events;
//   4. BeforeUpdate: ended voices leave, pointer input becomes clicks;
//   5. Start, then Update in creation order;
//   6. LateUpdate; AfterLateUpdate: animators, then particles (so an animated emitter emits from this
//      frame's pose); Layout: layout groups and widget transitions; Draw;
//   7. EndFrame, then pending destructions.
//
// Within each hook the servers run in the order of this list, which the host, the harness and every
// engine built without a list of its own use.
SubsystemList DefaultSubsystems();

}  // namespace rt
