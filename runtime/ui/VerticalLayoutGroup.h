#pragma once
#include "runtime/ui/HorizontalOrVerticalLayoutGroup.h"

namespace rt {

// Children one below the other, from the top.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace rt
