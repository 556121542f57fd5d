/*
 * Places the live children in cells of one size, row by row, and keeps active only those whose row
 * is near the viewport. The axis 0 pass of SetLayout sets columns and switches rows on or off; the
 * other pass sets heights. Both number the children afresh, so the two passes agree while the
 * child list stays unchanged.
 */
#include "game/inventory/InventoryGrid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

int InventoryGrid::CellCount() const {
    engine::GameObject* go = gameObject();
    if (!go) return 0;
    int n = 0;
    // Inactive children count too, so rows switched off by SetLayout still hold their place and
    // height.
    for (int i = 0; i < go->childCount(); ++i)
        if (!go->GetChild(i)->isDestroying()) ++n;
    return n;
}

float InventoryGrid::PreferredSize(int axis) const {
    if (axis == 0) return padding.horizontal() + Columns() * (cellSize.x + spacing.x) - spacing.x;
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    int rows = (CellCount() + Columns() - 1) / Columns();
    if (rows == 0) return padding.vertical();
    return padding.vertical() + rows * (cellSize.y + spacing.y) - spacing.y;
}

glm::ivec2 InventoryGrid::VisibleRows() const {
    int rows = (CellCount() + Columns() - 1) / Columns();
    engine::RectTransform* self = rectTransform();
    // Both ends are inclusive; with no cells the range is 0 to -1, which holds no row.
    if (!self || !viewport) return {0, rows - 1};
    engine::Rect view = viewport->WorldRect();
    // The viewport's top and bottom edges in this object's space, measured down from its top edge.
    engine::Rect local = self->rect();
    float topEdge = local.yMax();
    float viewTop = topEdge - self->InverseTransformPoint({view.x, view.yMax(), 0}).y;
    float viewBottom = topEdge - self->InverseTransformPoint({view.x, view.y, 0}).y;
    float pitch = cellSize.y + spacing.y;
    if (pitch <= 0) return {0, rows - 1};
    // Floor, not a bare cast, keeps a negative offset out of row 0: -0.4 must give -1.
    int first = static_cast<int>(std::floor((viewTop - padding.top) / pitch)) - overscanRows;
    int last = static_cast<int>(std::floor((viewBottom - padding.top) / pitch)) + overscanRows;
    return {std::max(first, 0), std::min(last, rows - 1)};
}

void InventoryGrid::SetLayout(int axis) {
    engine::GameObject* go = gameObject();
    engine::RectTransform* self = rectTransform();
    if (!go || !self) return;
    const int cols = Columns();
    float start = padding.left;
    if (axis == 0) start += (self->size().x - PreferredSize(0)) * engine::HorizontalFraction(childAlignment);
    // Rows are switched on in the first pass, so a tile that comes into view gets both passes at once.
    glm::ivec2 visible = axis == 0 ? VisibleRows() : glm::ivec2(0);
    int index = 0;
    for (int i = 0; i < go->childCount(); ++i) {
        engine::GameObject* child = go->GetChild(i);
        engine::RectTransform* rt = child->rectTransform();
        if (!rt || child->isDestroying()) continue;
        // With 3 columns, index 7 lands in row 2, column 1.
        int row = index / cols, column = index % cols;
        ++index;
        if (axis == 0) {
            SetChildAlongAxis(rt, 0, start + column * (cellSize.x + spacing.x), cellSize.x);
            child->SetActive(row >= visible.x && row <= visible.y);
        } else {
            SetChildAlongAxis(rt, 1, padding.top + row * (cellSize.y + spacing.y), cellSize.y);
        }
    }
}
