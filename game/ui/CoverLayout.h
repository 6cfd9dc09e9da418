#pragma once
#include "runtime/core/Vector2.h"
#include "runtime/ui/LayoutGroup.h"

// Sizes each child image to cover this rectangle at its sprite's own aspect: a full-screen picture
// fills every screen, cropped at two edges rather than stretched. Children without a sprite take the
// whole rectangle.
class CoverLayout : public rt::LayoutGroup {
public:
    // Where the picture is held while its overflow is cropped, as fractions of the rectangle: (0.5, 0)
    // keeps a picture's ground at the bottom and crops its sky.
    rt::Vector2 align{0.5f, 0.5f};

    void Rebuild() override;
};
