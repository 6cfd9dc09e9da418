#pragma once
#include "game/core/MonoRoot.h"

namespace rt {
class CanvasGroup;
}

// Base of interface panels: switches the panel's input off and on through its canvas group (the
// first one on the panel's own object, else on its active descendants). Without a group nothing
// happens.
class MonoUI : public MonoRoot {
public:
    // Its controls ignore clicks.
    virtual void BlockInteract();
    virtual void UnblockInteract();
    // It catches pointer hits, so nothing behind it receives them.
    virtual void BlockRaycast();
    // Pointer hits pass through it.
    virtual void UnblockRaycast();

private:
    rt::CanvasGroup* FindCanvasGroup() const;
};
