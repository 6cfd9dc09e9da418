#pragma once
#include "runtime/core/Component.h"

// Plays the "Pressed" state of the animator beside it on every click of the button beside it, from its
// start, also while an earlier press still plays.
class AnimatedButton : public rt::Component {
public:
    void PlayPressed();

    void Awake() override;
};
