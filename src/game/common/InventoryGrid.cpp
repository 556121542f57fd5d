/*
 * Places cells of one size row by row and limits the work to the rows in view. VisibleRows turns
 * the viewport into a range of rows, SetLayout or PlaceFromSource turns that into cells, and Place
 * computes a position from a cell's index. The pass for axis 0 has to come first: it decides which
 * children are shown, or asks the source for them, and the pass for axis 1 just places what it
 * finds. The visible rows are also part of the layout key, so scrolling to other rows changes the
 * key.
 */
#include "game/common/InventoryGrid.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

int InventoryGrid::Columns() const {
    int least = std::max(columns, 1);
    engine::RectTransform* self = rectTransform();
    if (!growColumns || !self) return least;
    float pitch = cellSize.x + spacing.x;
    if (pitch <= 0) return least;
    // A row of n cells has n - 1 gaps, so one more gap is added to make the width a whole number
    // of pitches. With 320 wide cells, gaps of 16 and no padding, a width of 1328 gives 1344 / 336
    // = 4 columns, and 1327 gives 3.
    int fit = static_cast<int>(std::floor((self->size().x - padding.horizontal() + spacing.x) / pitch));
    return std::max(least, fit);
}

int InventoryGrid::Rows() const {
    engine::GameObject* go = gameObject();
    int count = source.cells >= 0 ? source.cells : go ? go->childCount() : 0;
    // Rounds up, so a partly filled row counts: 7 cells in 3 columns make 3 rows.
    return (count + Columns() - 1) / Columns();
}

float InventoryGrid::PreferredSize(int axis) const {
    if (axis == 0) return padding.horizontal() + Columns() * (cellSize.x + spacing.x) - spacing.x;
    int rows = Rows();
    // Without this case the formula below would take one gap away from the padding of an empty
    // grid.
    if (rows == 0) return padding.vertical();
    return padding.vertical() + rows * (cellSize.y + spacing.y) - spacing.y;
}

glm::ivec2 InventoryGrid::VisibleRows() const {
    int rows = Rows();
    engine::RectTransform* self = rectTransform();
    // With no cells this is {0, -1}, the empty range that callers turn into no cells.
    if (!self || !viewport) return {0, rows - 1};
    engine::Rect view = viewport->WorldRect();
    // The viewport's top and bottom edges in this object's space, measured down from its top edge.
    float topEdge = self->rect().yMax();
    float viewTop = topEdge - self->InverseTransformPoint({view.x, view.yMax(), 0}).y;
    float viewBottom = topEdge - self->InverseTransformPoint({view.x, view.y, 0}).y;
    float pitch = cellSize.y + spacing.y;
    if (pitch <= 0) return {0, rows - 1};
    // With a pitch of 416, no top padding and one overscan row, a view from 900 to 1900 touches
    // rows 2 to 4 and yields 1 to 5. floor matters above the grid, where a plain cast would round
    // -0.2 to 0 instead of -1.
    int first = static_cast<int>(std::floor((viewTop - padding.top) / pitch)) - overscanRows;
    int last = static_cast<int>(std::floor((viewBottom - padding.top) / pitch)) + overscanRows;
    return {std::max(first, 0), std::min(last, rows - 1)};
}

void InventoryGrid::Place(engine::RectTransform* cell, int index, int axis) const {
    int row = index / Columns(), column = index % Columns();
    if (axis == 0) {
        float start = padding.left;
        // Width left over shifts the whole block by the alignment. PreferredSize already contains
        // the padding, so a grid that fills its width starts at the left padding.
        if (engine::RectTransform* self = rectTransform())
            start += (self->size().x - PreferredSize(0)) * engine::HorizontalFraction(childAlignment);
        SetChildAlongAxis(cell, 0, start + column * (cellSize.x + spacing.x), cellSize.x);
    } else {
        SetChildAlongAxis(cell, 1, padding.top + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

void InventoryGrid::PlaceFromSource(int axis) {
    engine::GameObject* go = gameObject();
    // Asked in the first pass alone, so both axes place the same children. The callback may change
    // the children and source.firstCell, which is why these are read after it.
    if (axis == 0 && source.show) {
        glm::ivec2 rows = VisibleRows();
        int first = std::max(rows.x, 0) * Columns();
        int last = std::min((rows.y + 1) * Columns(), source.cells);
        source.show(first, std::max(first, last));
    }
    int cell = source.firstCell;
    for (int i = 0; i < go->childCount() && cell < source.cells; ++i) {
        engine::GameObject* child = go->GetChild(i);
        // A tile that is inactive or on its way out takes no cell number, whereas an active child
        // without a RectTransform still uses one up.
        if (child->isDestroying() || !child->activeSelf()) continue;
        if (engine::RectTransform* rt = child->rectTransform()) Place(rt, cell, axis);
        ++cell;
    }
}

void InventoryGrid::AddLayoutInputs(engine::LayoutKey& key) const {
    LayoutGroup::AddLayoutInputs(key);
    key.Add(cellSize);
    key.Add(spacing);
    key.Add(Columns());
    key.Add(overscanRows);
    key.Add(static_cast<const void*>(viewport.Get()));
    glm::ivec2 rows = VisibleRows();
    key.Add(rows.x);
    key.Add(rows.y);
    key.Add(source.cells);
    key.Add(source.firstCell);
    // A std::function can be compared with null but not with another, so the key records whether a
    // callback is set, not which one.
    key.Add(static_cast<bool>(source.show));
    key.Add(lastCount_);
}

void InventoryGrid::SetLayout(int axis) {
    engine::GameObject* go = gameObject();
    if (!go || !rectTransform()) return;
    if (source.cells >= 0) {
        PlaceFromSource(axis);
        return;
    }
    const int count = go->childCount();
    glm::ivec2 rows = VisibleRows();
    int first = std::max(rows.x, 0) * Columns();
    int last = std::min((rows.y + 1) * Columns(), count); // one past the last cell in view
    if (axis == 0) {
        // Rows are switched in the first pass, so a tile that comes into view gets both passes at once. A
        // change in the number of children can bring in a child that is on already: then every child is
        // looked at.
        if (count != lastCount_) {
            for (int i = 0; i < count; ++i)
                if (i < first || i >= last) go->GetChild(i)->SetActive(false);
            lastCount_ = count;
        }
        std::vector<engine::Ref<engine::GameObject>> shown;
        shown.reserve(static_cast<std::size_t>(std::max(last - first, 0)));
        for (int i = first; i < last; ++i)
            shown.emplace_back(go->GetChild(i));
        for (const auto& old : shown_) {
            engine::GameObject* child = old.Get();
            // A child that has since been destroyed or moved to another parent is no longer this
            // grid's to switch off.
            if (!child || child->parent() != go) continue;
            if (std::find(shown.begin(), shown.end(), child) == shown.end()) child->SetActive(false);
        }
        for (int i = first; i < last; ++i) {
            engine::GameObject* child = go->GetChild(i);
            if (engine::RectTransform* rt = child->rectTransform()) Place(rt, i, 0);
            child->SetActive(true);
        }
        shown_ = std::move(shown);
    } else {
        for (int i = first; i < last; ++i)
            if (engine::RectTransform* rt = go->GetChild(i)->rectTransform()) Place(rt, i, 1);
    }
}
