#pragma once
#include "runtime/render/DrawDriver.h"

namespace rt {

// Draws nothing and keeps no pictures: a screenshot through it fails (logged). For runs nobody sees, such
// as a headless run that writes no screenshot.
class NullDrawDriver : public DrawDriver {
public:
    std::unique_ptr<DrawDevice> ForWindow(const Window& window) override;
    std::unique_ptr<DrawDevice> ForSurface(int width, int height) override;
    bool TakeDamage() override { return false; }
};

}  // namespace rt
