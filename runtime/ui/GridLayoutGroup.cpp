#include "runtime/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/RectTransform.h"
#include "runtime/resources/ComponentClass.h"

namespace rt {
namespace {

const ComponentClass<GridLayoutGroup> kGridClass("GridLayoutGroup", [](auto& c) {
    c.Inherit("LayoutGroup");
    c.Field("cellSize", &GridLayoutGroup::cellSize);
    c.Field("spacing", &GridLayoutGroup::spacing);
    c.Field("startCorner", &GridLayoutGroup::startCorner);
    c.Field("startAxis", &GridLayoutGroup::startAxis);
    c.Field("constraint", &GridLayoutGroup::constraint);
    c.Field("constraintCount", &GridLayoutGroup::constraintCount);
});

// How many cells of a size fit a length with spacing between them; at least one.
int CellsThatFit(float length, float cell, float spacing) {
    if (cell + spacing <= 0) return 1;
    // Capped before the conversion: a tiny cell in a template must not overflow the count.
    double fit =
        std::floor((static_cast<double>(length) + spacing + 0.001) / (static_cast<double>(cell) + spacing));
    return static_cast<int>(std::clamp(fit, 1.0, 100000.0));
}

int CeilDivide(int a, int b) { return (a + b - 1) / b; }

}  // namespace

void GridLayoutGroup::Rebuild() {
    const RectTransform* own = gameObject()->rectTransform();
    if (!own) return;
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    const Rect area = own->rect();
    const Vector2 available{area.width - padding.horizontal(), area.height - padding.vertical()};
    const int fixed = std::max(1, constraintCount);

    int columns = CellsThatFit(available.x, cellSize.x, spacing.x);
    int rows = CellsThatFit(available.y, cellSize.y, spacing.y);
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        rows = CeilDivide(count, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = CeilDivide(count, fixed);
    }
    const bool byRows = startAxis == Axis::Horizontal;
    const int perLine = byRows ? columns : rows;
    if (byRows) {
        columns = std::clamp(columns, 1, count);
        rows = std::clamp(rows, 1, CeilDivide(count, perLine));
    } else {
        rows = std::clamp(rows, 1, count);
        columns = std::clamp(columns, 1, CeilDivide(count, perLine));
    }

    const Vector2 required{columns * cellSize.x + (columns - 1) * spacing.x,
                           rows * cellSize.y + (rows - 1) * spacing.y};
    const Vector2 start{padding.left + (available.x - required.x) * AlignmentOnAxis(0),
                        padding.top + (available.y - required.y) * AlignmentOnAxis(1)};
    const int corner = static_cast<int>(startCorner);
    for (int i = 0; i < count; ++i) {
        int column = byRows ? i % perLine : i / perLine;
        int row = byRows ? i / perLine : i % perLine;
        if (corner % 2 == 1) column = columns - 1 - column;
        if (corner / 2 == 1) row = rows - 1 - row;
        RectTransform& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(column),
                          cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y);
    }
}

}  // namespace rt
