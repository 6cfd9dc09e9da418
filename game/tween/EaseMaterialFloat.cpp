/*
 * Writes each tweened number to a named value of a material.
 */
#include "game/tween/EaseMaterialFloat.h"

#include "game/tween/EaseUtil.h"

EaseMaterialFloat* EaseMaterialFloat::Create() { return EaseUtil::Add<EaseMaterialFloat>(); }

EaseMaterialFloat* EaseMaterialFloat::Create(std::string fieldName, std::shared_ptr<rt::Material> target) {
    EaseMaterialFloat* ease = Create();
    ease->field = std::move(fieldName);
    ease->material = std::move(target);
    return ease;
}

void EaseMaterialFloat::SetFloat(float f) {
    // The tween shares ownership, so the target is missing only if none was set; the tween then
    // ends.
    if (rt::Material* target = LiveTarget(material)) target->SetFloat(field, f);
}
