/*
 * Passes the floats it is given unclamped to the bound audio source, so begin and end are in the
 * source's own volume scale.
 */
#include "game/tween/EaseVolume.h"

#include "game/tween/EaseUtil.h"
#include "runtime/core/GameObject.h"

EaseVolume* EaseVolume::Create() { return EaseUtil::Add<EaseVolume>(); }

EaseVolume* EaseVolume::Create(const rt::Component* component) {
    EaseVolume* ease = Create();
    ease->audioSource = component->GetComponent<rt::AudioSource>();
    return ease;
}

void EaseVolume::SetFloat(float f) {
    if (rt::AudioSource* source = LiveTarget(audioSource)) source->setVolume(f);
}
