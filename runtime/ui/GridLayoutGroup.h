#pragma once
#include "runtime/core/Vector2.h"
#include "runtime/ui/LayoutGroup.h"

namespace rt {

// Lays the children out in cells of one size, filling rows (or columns) from a start corner; the
// number of columns or rows is fixed by the constraint, or as many as fit.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    // Horizontal fills a row before starting the next.
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Rebuild() override;
};

}  // namespace rt
