#pragma once
#include "runtime/ui/HorizontalOrVerticalLayoutGroup.h"

namespace rt {

// Children side by side, from the left.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

}  // namespace rt
