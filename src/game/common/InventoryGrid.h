#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class RectTransform;
}

// The inventory's grid: cells of one size in rows of a fixed number of columns, in sibling order, where only
// the rows in view (and one row either side) are active, or, with a source, the only ones there are. Layout
// and drawing walk active objects only, so a grid of ten thousand tiles costs each frame what a screenful
// costs; a tile is switched on, and placed, as it scrolls into view. Inactive children keep their cell, so
// the order never depends on what is shown.
class InventoryGrid : public engine::LayoutGroup {
  public:
    glm::vec2 cellSize{320.0f, 400.0f};
    glm::vec2 spacing{16.0f, 16.0f};
    int columns = 3;
    // The columns as the least: a wider grid takes as many more as its width holds.
    bool growColumns = false;
    engine::Ref<engine::RectTransform> viewport; // the visible window; everything is active without one
    int overscanRows = 1;

    // Cells held by a list the grid does not own. With cells >= 0 the grid is sized for that many cells and
    // its children are only those in view: before each placement it asks show for the cells [first, last)
    // in view, and the owner then makes its children, in sibling order, the cells from firstCell on.
    struct Source {
        int cells = -1;
        int firstCell = 0;
        std::function<void(int first, int last)> show;
    };
    Source source;

    float MinSize(int axis) const override { return PreferredSize(axis); }
    float PreferredSize(int axis) const override;
    void SetLayout(int axis) override;
    // The rows in view follow the viewport, so they are part of what the placement depends on.
    void AddLayoutInputs(engine::LayoutKey& key) const override;

    // The rows [first, last] that touch the viewport, widened by the overscan; empty (first > last) when
    // none.
    glm::ivec2 VisibleRows() const;
    // The columns of cells the grid lays out now.
    int Columns() const;

  private:
    int Rows() const;
    void Place(engine::RectTransform* cell, int index, int axis) const;
    void PlaceFromSource(int axis);

    // The children switched on by the last pass, and how many children there were then.
    std::vector<engine::Ref<engine::GameObject>> shown_;
    int lastCount_ = -1;
};
