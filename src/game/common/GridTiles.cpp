/*
 * Keeps a tile for each cell in a moving range of a longer list. Bind puts a callback into the
 * grid's source, the grid calls it during layout with the cells in view, and Show keeps the
 * overlap, drops what left, makes what is missing and writes the new first cell back to the grid.
 * tiles_ and first_ describe the range together, and TileOf relies on them agreeing.
 */
#include "game/common/GridTiles.h"

#include "engine/core/GameObject.h"
#include "game/common/InventoryGrid.h"

#include <algorithm>

void GridTiles::Bind(engine::Object* owner, InventoryGrid* grid, int cells, Make make) {
    Clear();
    grid_ = grid;
    make_ = std::move(make);
    cells_ = std::max(cells, 0);
    if (!grid) {
        Show(0, cells_);
        return;
    }
    // The callback watches the owner because this object lives inside it: once the owner is gone,
    // the call does nothing instead of touching freed memory.
    engine::Ref<engine::Object> alive(owner);
    grid->source.cells = cells_;
    grid->source.firstCell = 0;
    grid->source.show = [alive, this](int first, int last) {
        if (alive) Show(first, last);
    };
    glm::ivec2 rows = grid->VisibleRows();
    const int columns = grid->Columns();
    // VisibleRows includes its last row, hence the + 1: rows 2 to 4 in 3 columns give the cells
    // from 6 up to, not including, 15.
    Show(std::max(rows.x, 0) * columns, std::min((rows.y + 1) * columns, cells_));
}

void GridTiles::Drop(engine::GameObject* tile) const {
    // Out of the grid's cells at once; the object itself goes at the end of the frame.
    tile->SetActive(false);
    tile->SetAsLastSibling();
    engine::Destroy(tile);
}

void GridTiles::Show(int first, int last) {
    first = std::clamp(first, 0, cells_);
    last = std::clamp(last, first, cells_);
    const int count = static_cast<int>(tiles_.size());
    if (shown_ && first == first_ && last == first_ + count) return;
    std::vector<engine::Ref<engine::GameObject>> next(static_cast<std::size_t>(last - first));
    for (int k = 0; k < count; ++k) {
        engine::GameObject* tile = tiles_[static_cast<std::size_t>(k)].Get();
        if (!tile || tile->isDestroying()) continue;
        const int cell = first_ + k;
        // Going from cells [6, 15) to [9, 18) drops 6 to 8, moves 9 to 14 into slots 0 to 5 and
        // leaves 15 to 17 to be made below.
        if (shown_ && cell >= first && cell < last)
            next[static_cast<std::size_t>(cell - first)] = tile;
        else
            Drop(tile);
    }
    for (int cell = first; cell < last; ++cell) {
        auto& slot = next[static_cast<std::size_t>(cell - first)];
        if (slot || !make_) continue;
        if (engine::GameObject* made = make_(cell)) {
            if (!made->activeSelf()) made->SetActive(true);
            slot = made;
        }
    }
    // Moving to the front in reverse order leaves the lowest cell first.
    for (auto it = next.rbegin(); it != next.rend(); ++it)
        if (engine::GameObject* tile = it->Get()) tile->SetAsFirstSibling();
    // A cell whose tile could not be made keeps no place: the grid counts the tiles there are.
    tiles_ = std::move(next);
    first_ = first;
    shown_ = true;
    if (InventoryGrid* grid = grid_.Get()) {
        grid->source.cells = cells_;
        grid->source.firstCell = first;
    }
}

void GridTiles::Remake() {
    const int first = first_, last = first_ + static_cast<int>(tiles_.size());
    shown_ = false; // every tile goes and is made again
    Show(first, last);
}

void GridTiles::Clear() {
    // Last first: each tile then leaves the end of its parent's list.
    for (auto it = tiles_.rbegin(); it != tiles_.rend(); ++it)
        if (engine::GameObject* tile = it->Get(); tile && !tile->isDestroying()) Drop(tile);
    tiles_.clear();
    first_ = 0;
    shown_ = false;
    // A default source has -1 cells and no callback, which returns the grid to laying out its own
    // children.
    if (InventoryGrid* grid = grid_.Get()) grid->source = {};
    grid_.Reset();
    make_ = nullptr;
    cells_ = 0;
}

engine::GameObject* GridTiles::TileOf(int cell) const {
    const int k = cell - first_;
    if (k < 0 || k >= static_cast<int>(tiles_.size())) return nullptr;
    return tiles_[static_cast<std::size_t>(k)].Get();
}
