#pragma once

namespace rt {

class RectTransform;

// Layout on demand, for code that must read the children's places in the same call that changed them.
class LayoutRebuilder {
public:
    // Rebuilds the layout groups on the rectangle and below it, parents first.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace rt
