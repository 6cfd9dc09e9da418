#pragma once
#include "game/core/MonoEvent.h"
#include "runtime/core/Component.h"

// Base of the game's pooled components: recycling announces itself, then parks the object in the pool.
class MonoRoot : public rt::Component {
public:
    MonoEvent onRecycle;

    // Raises onRecycle with this object, forgets its listeners and parks the object. Overrides call
    // this first, then release their own helpers.
    virtual void Recycle();
};
