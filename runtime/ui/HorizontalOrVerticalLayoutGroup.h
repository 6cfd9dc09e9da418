#pragma once
#include "runtime/ui/LayoutGroup.h"

namespace rt {

// Lays the children out in one row or column, spacing apart, gathered by the child alignment. Children
// keep their sizes unless the group controls them: along the line a controlled child takes its whole
// slot, across it the whole padded height (or width). Force-expand shares the spare length of the line
// among the children's slots.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Rebuild() override;

protected:
    // 0 for a row, 1 for a column.
    explicit HorizontalOrVerticalLayoutGroup(int axis) : _axis(axis) {}

private:
    int _axis;
};

}  // namespace rt
