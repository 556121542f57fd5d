#pragma once
#include "engine/core/Object.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}
class InventoryGrid;

// The tiles of a list shown through an InventoryGrid's source: only the cells in view (and the grid's
// overscan) have a tile, made as its cell scrolls in and destroyed as it leaves, while a tile whose cell
// stays in view keeps its object, so a reference to it stays good. The tiles lead their parent's children in
// cell order, ahead of any on their way out.
class GridTiles {
  public:
    // Makes the tile of a cell, under the grid's object; null when none can be made.
    using Make = std::function<engine::GameObject*(int cell)>;

    // Shows a list of `cells` cells through the grid, from the rows in view now; without a grid every cell
    // has a tile. The grid asks for cells only while `owner`, which holds this, lives.
    void Bind(engine::Object* owner, InventoryGrid* grid, int cells, Make make);
    // Gives the cells [first, last) their tiles, keeping those already made.
    void Show(int first, int last);
    // Makes the tiles in view anew: what their cells hold has changed.
    void Remake();
    // Destroys every tile and lets the grid go.
    void Clear();

    // The tile of a cell in view, or null.
    engine::GameObject* TileOf(int cell) const;
    int cells() const { return cells_; }
    int first() const { return first_; }
    // The tiles in view, in cell order from first().
    const std::vector<engine::Ref<engine::GameObject>>& tiles() const { return tiles_; }

  private:
    void Drop(engine::GameObject* tile) const;

    engine::Ref<InventoryGrid> grid_;
    Make make_;
    int cells_ = 0;
    int first_ = 0;
    bool shown_ = false;
    std::vector<engine::Ref<engine::GameObject>> tiles_; // tiles_[k] is the tile of cell first_ + k
};
