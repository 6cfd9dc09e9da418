#pragma once
#include "runtime/ui/LayoutGroup.h"

// Sizes each child image to cover this rectangle at its sprite's own aspect, centred: a full-screen
// picture fills every screen, cropped at two edges rather than stretched. Children without a sprite
// take the whole rectangle.
class CoverLayout : public rt::LayoutGroup {
public:
    void Rebuild() override;
};
