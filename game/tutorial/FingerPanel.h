#pragma once
#include "game/core/MonoUI.h"

namespace rt {
class Transform;
}

// The demonstration's finger: a picture whose position is the point the finger touches.
class FingerPanel : public MonoUI {
public:
    static FingerPanel* Create(rt::Transform* parent);

    void Init() {}
    void Close() { Recycle(); }
};
