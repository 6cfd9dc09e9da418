#pragma once
#include <cstdint>

#include "game/core/DictList.h"
#include "game/core/GameGlobals.h"
#include "runtime/core/Vector2.h"
#include "runtime/physics/Rigidbody2D.h"

// Puts bodies to sleep with their velocities saved, and wakes them with those velocities back.
class Rigid2DExt {
public:
    // Saves the velocities (replacing any saved before), then stops the body.
    static void MySleep(rt::Rigidbody2D* body);
    // Wakes the body with the saved velocities, or none when nothing was saved, and forgets them.
    static void MyWakeUp(rt::Rigidbody2D* body);

private:
    // By the body's identity number, which no other body ever gets.
    static inline Vantora::DictList<int64_t, float> angularDict;
    static inline Vantora::DictList<int64_t, rt::Vector2> velocityDict;

    friend void ResetGameGlobals();
};
