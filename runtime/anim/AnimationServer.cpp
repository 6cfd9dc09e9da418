/*
 * Keeps the list of enabled animators and hands each both frame times, leaving it to pick its
 * clock.
 */
#include "runtime/anim/AnimationServer.h"

#include <algorithm>

#include "runtime/anim/Animator.h"
#include "runtime/core/Time.h"

namespace rt {

void AnimationServer::Add(Animator* animator) { _animators.Add(animator); }

void AnimationServer::Remove(Animator* animator) { _animators.Remove(animator); }

void AnimationServer::AfterLateUpdate() {
    _animators.ForEachLive([](Animator* animator) {
        // Checked at the moment of the call, because an earlier animator's events may have
        // disabled this one.
        if (animator->isActiveAndEnabled()) animator->Advance(Time::deltaTime(), Time::unscaledDeltaTime());
    });
}

}  // namespace rt
