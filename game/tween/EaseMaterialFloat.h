/*
 * Declares a number tween for a material value chosen by name.
 */
#pragma once
#include <memory>
#include <string>

#include "game/tween/EaseFloat.h"
#include "runtime/ui/Material.h"

// Tweens one named float value of a material.
class EaseMaterialFloat : public EaseFloat {
public:
    std::string field;
    // Shared ownership: the material stays alive at least as long as this tween holds it.
    std::shared_ptr<rt::Material> material;

    static EaseMaterialFloat* Create();
    static EaseMaterialFloat* Create(std::string fieldName, std::shared_ptr<rt::Material> target);

    void SetFloat(float f) override;
};
