/*
 * Sizes and places children in a grid of equal cells. The size queries turn the child count and
 * the constraint into columns or rows, then into a length with padding and spacing. SetLayout
 * works out the grid again from the current rectangle and places the children along one axis per
 * call. A flexible grid's preferred height depends on its current width, so the width has to be
 * settled before the height is asked for.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {
// Rounds up without overflowing when b is INT_MAX (an unbounded line).
int CeilDiv(int a, int b) {
    // Seven children at three per line give (7 + 3 - 1) / 3 = 3 lines; no children give 0.
    return static_cast<int>((static_cast<long long>(a) + b - 1) / b);
}
} // namespace

int GridLayoutGroup::ConstraintCount() const {
    if (constraintCount < 1) {
        Debug::LogWarning("GridLayoutGroup '" + name() + "': constraintCount " +
                          std::to_string(constraintCount) + " is below 1; using 1");
        return 1;
    }
    if (growColumns && constraint == Constraint::FixedColumnCount)
        return std::max(constraintCount, ColumnsThatFit());
    return constraintCount;
}

int GridLayoutGroup::ColumnsThatFit() const {
    float width = rectTransform() ? rectTransform()->size().x : 0.0f;
    float step = cellSize.x + spacing.x;
    // Avoids dividing by zero or a negative step; callers cap this unbounded count by the number
    // of children.
    if (step <= 0) return INT_MAX;
    return std::max(1,
                    static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / step)));
}

float GridLayoutGroup::MinSize(int axis) const {
    int count = static_cast<int>(LayoutChildren().size());
    if (axis == 0) {
        // A flexible grid can narrow down to a single column.
        int columns = 1;
        if (constraint == Constraint::FixedColumnCount)
            columns = ConstraintCount();
        else if (constraint == Constraint::FixedRowCount)
            columns = CeilDiv(count, ConstraintCount());
        return padding.horizontal() + (cellSize.x + spacing.x) * columns - spacing.x;
    }
    return PreferredSize(1);
}

float GridLayoutGroup::PreferredSize(int axis) const {
    int count = static_cast<int>(LayoutChildren().size());
    if (axis == 0) {
        // Without a constraint the preferred shape is close to square: 10 children give 4 columns.
        int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        if (constraint == Constraint::FixedColumnCount)
            columns = ConstraintCount();
        else if (constraint == Constraint::FixedRowCount)
            columns = CeilDiv(count, ConstraintCount());
        return padding.horizontal() + (cellSize.x + spacing.x) * columns - spacing.x;
    }
    int rows = 0;
    if (constraint == Constraint::FixedColumnCount)
        rows = CeilDiv(count, ConstraintCount());
    else if (constraint == Constraint::FixedRowCount)
        rows = ConstraintCount();
    else {
        // The inner max keeps the divisor at least 1 when there are no children.
        int columns = std::min(ColumnsThatFit(), std::max(count, 1));
        rows = CeilDiv(count, columns);
    }
    return padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
}

void GridLayoutGroup::AddLayoutInputs(LayoutKey& key) const {
    LayoutGroup::AddLayoutInputs(key);
    // Fields that affect placement belong in this key, so a new one must be added here too.
    key.Add(cellSize);
    key.Add(spacing);
    key.Add(static_cast<int>(startCorner));
    key.Add(static_cast<int>(startAxis));
    key.Add(static_cast<int>(constraint));
    key.Add(constraintCount);
    key.Add(growColumns);
}

void GridLayoutGroup::SetLayout(int axis) {
    RectTransform* self = rectTransform();
    if (!self) return;
    auto children = LayoutChildren();
    int count = static_cast<int>(children.size());
    if (count == 0) return;
    glm::vec2 size = self->size();

    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = ConstraintCount();
        rows = CeilDiv(count, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = ConstraintCount();
        columns = CeilDiv(count, rows);
    } else {
        columns = ColumnsThatFit();
        float stepY = cellSize.y + spacing.y;
        rows = stepY <= 0 ? INT_MAX
                          : std::max(1, static_cast<int>(std::floor(
                                            (size.y - padding.vertical() + spacing.y + 0.001f) / stepY)));
    }

    // The corner value packs two flags: the remainder means right, the quotient means lower, so
    // LowerRight (3) sets both.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perLine, actualColumns, actualRows;
    if (startAxis == Axis::Horizontal) {
        // perLine stays unclamped because it drives the wrapping below, while the actual counts
        // shrink to the cells in use and so set the block's size and the mirroring.
        perLine = columns;
        actualColumns = std::clamp(columns, 1, count);
        actualRows = std::clamp(rows, 1, CeilDiv(count, perLine));
    } else {
        perLine = rows;
        actualRows = std::clamp(rows, 1, count);
        actualColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
    }
    glm::vec2 required{actualColumns * cellSize.x + (actualColumns - 1) * spacing.x,
                       actualRows * cellSize.y + (actualRows - 1) * spacing.y};
    float start = StartOffset(axis, required[axis]);

    for (int i = 0; i < count; ++i) {
        int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        // Mirrors within the used columns: with three, the first child moves from column 0 to 2.
        if (cornerX == 1) x = actualColumns - 1 - x;
        if (cornerY == 1) y = actualRows - 1 - y;
        int cell = axis == 0 ? x : y;
        SetChildAlongAxis(children[i], axis, start + (cellSize[axis] + spacing[axis]) * cell, cellSize[axis]);
    }
}

} // namespace engine
