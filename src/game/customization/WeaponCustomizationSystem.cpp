/*
 * Lists the weapons that can take the chosen sticker or charm and hands the tapped one to the
 * inspect screen. Init stores the item and GenerateWeapon works out offered_, whose indices are
 * the cells of the list. ShowCells then makes tiles for a range of cells, called directly at first
 * and later through the grid's show callback. A tile's selection event leads to OpenCustomMenu,
 * and the inspect screen's open event comes back through PanelOpen to block or free the list.
 */
#include "game/customization/WeaponCustomizationSystem.h"
#include "game/common/LocalName.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/InventoryGrid.h"
#include "game/common/Navigation.h"
#include "game/common/SoundContoller.h"
#include "game/customization/CustomItem.h"
#include "game/customization/CustomizationRules.h"
#include "game/customization/InspectWeapon.h"
#include "game/data/CatalogueLookup.h"

#include <algorithm>
#include <string>

namespace WeaponCustomization {

void WeaponCustomizationSystem::Awake() {
    // Listens for the whole life of the screen, hidden or not, so the list never misses a close.
    InspectWeapon::OnPanelOpen.Subscribe(this, [this](bool open) { PanelOpen(open); });
}

// The event is static and outlives this screen, so its handler, which captures this object, must
// be removed here.
void WeaponCustomizationSystem::OnDestroy() {
    InspectWeapon::OnPanelOpen.Unsubscribe(this);
}

void WeaponCustomizationSystem::Init(int storageId, const Weapon& weapon) {
    _customItemStorageId = storageId;
    _customWeapon = weapon;
    if (_customWeaponImage) _customWeaponImage->sprite = weapon.sprite;
    if (_customWeaponName) _customWeaponName->text = WeaponName(weapon);
    GenerateWeapon();
}

// Starts afresh: DestroyTiles also empties the grid's source, so it has to run before the source
// is filled below.
void WeaponCustomizationSystem::GenerateWeapon() {
    DestroyTiles();
    offered_ = OfferedWeapons(_customWeapon);
    const int cells = static_cast<int>(offered_.size());
    if (!_content) return;
    if (!_grid) {
        ShowCells(0, cells);
        return;
    }
    // The callback is kept by the grid, so it holds a reference that it can test instead of a bare
    // pointer to this screen.
    engine::Ref<WeaponCustomizationSystem> self(this);
    _grid->source.cells = cells;
    _grid->source.firstCell = 0;
    _grid->source.show = [self](int first, int last) {
        if (self) self->ShowCells(first, last);
    };
    glm::ivec2 rows = _grid->VisibleRows();
    int columns = _grid->Columns();
    // The last visible row is inclusive, hence the +1. Rows 1 to 3 of 4 columns with 14 cells give
    // first 4 and last min(16, 14) = 14.
    ShowCells(std::max(rows.x, 0) * columns, std::min((rows.y + 1) * columns, cells));
}

void WeaponCustomizationSystem::DestroyTiles() {
    // Last first: each tile then leaves the end of its parent's list.
    for (auto it = _customItem.rbegin(); it != _customItem.rend(); ++it)
        if (CustomItem* t = it->Get()) {
            t->gameObject()->SetActive(false); // out of the list at once; removed at the end of the frame
            engine::Destroy(t->gameObject());
        }
    _customItem.clear();
    shownCells_.clear();
    shownFirst_ = shownLast_ = 0;
    if (_grid) _grid->source = {};
}

// Returns null when the template cannot be made or has no CustomItem on it; ShowCells then leaves
// that cell without a tile.
CustomItem* WeaponCustomizationSystem::MakeTile(const StorageItem& entry) {
    engine::GameObject* made = engine::Resources::Instantiate(kItemTemplate, _content->gameObject());
    auto* tile = made ? made->GetComponent<CustomItem>() : nullptr;
    if (!tile) {
        engine::Debug::LogError("The customisation tile template \"" + std::string(kItemTemplate) +
                                "\" makes no tile; the weapon is left out of the list");
        if (made) engine::Destroy(made);
        return nullptr;
    }
    tile->Init(entry);
    tile->OnItemSelected.Subscribe(this, [this](StorageItem item) { OpenCustomMenu(item); });
    return tile;
}

void WeaponCustomizationSystem::ShowCells(int first, int last) {
    const int cells = static_cast<int>(offered_.size());
    // Any range is accepted: with 10 cells, 8 to 14 becomes 8 to 10, and a last below first
    // becomes an empty range.
    first = std::clamp(first, 0, cells);
    last = std::clamp(last, first, cells);
    if (first == shownFirst_ && last == shownLast_ && !_customItem.empty()) return;
    std::vector<CustomItem*> tiles(static_cast<std::size_t>(last - first), nullptr);
    // Tiles whose cell stays in view keep their objects; the others go.
    for (std::size_t j = 0; j < _customItem.size(); ++j) {
        CustomItem* tile = _customItem[j].Get();
        if (!tile) continue;
        int cell = shownCells_[j];
        // Going from cells 0 to 8 to cells 4 to 12 (ends excluded), the tiles of cells 4 to 7 move
        // to slots 0 to 3, those of 0 to 3 are removed, and 8 to 11 are made new.
        if (cell >= first && cell < last && !tiles[static_cast<std::size_t>(cell - first)]) {
            tiles[static_cast<std::size_t>(cell - first)] = tile;
            continue;
        }
        tile->gameObject()->SetActive(false);
        tile->gameObject()->SetAsLastSibling();
        engine::Destroy(tile->gameObject());
    }
    _customItem.clear();
    shownCells_.clear();
    for (std::size_t k = 0; k < tiles.size(); ++k)
        if (!tiles[k]) tiles[k] = MakeTile(offered_[static_cast<std::size_t>(first) + k]);
    // The shown tiles lead the children of _content in cell order, ahead of any on their way out.
    for (std::size_t k = tiles.size(); k-- > 0;)
        if (tiles[k]) tiles[k]->gameObject()->SetAsFirstSibling();
    // Cells whose tile could not be made are skipped, so _customItem may be shorter than the
    // range. Both lists grow together, which keeps shownCells_[j] the cell of _customItem[j].
    for (std::size_t k = 0; k < tiles.size(); ++k)
        if (tiles[k]) {
            _customItem.emplace_back(tiles[k]);
            shownCells_.push_back(first + static_cast<int>(k));
        }
    shownFirst_ = first;
    shownLast_ = last;
    if (_grid) {
        _grid->source.cells = cells;
        // The first child of _content now stands for this cell, so the grid must be told whenever
        // the range moves.
        _grid->source.firstCell = first;
    }
}

void WeaponCustomizationSystem::OpenCustomMenu(const StorageItem& storageItem) {
    engine::Debug::Log("Open menu item" + std::to_string(storageItem.storageId));
    const Weapon* record = FindWeapon(storageItem.itemId);
    if (!record) {
        engine::Debug::LogWarning("The weapon \"" + storageItem.itemId +
                                  "\" is not in the catalogue; it cannot be decorated");
        return;
    }
    if (!InspectWeapon) {
        engine::Debug::LogError("The customisation screen has no inspect screen to place the item on");
        return;
    }
    InspectWeapon->gameObject()->SetActive(true);
    // Two storage ids go in: the tapped weapon's own, then that of the sticker or charm kept since
    // Init.
    InspectWeapon->OpenPanel(*record, storageItem.storageId, _customItemStorageId);
}

void WeaponCustomizationSystem::PanelOpen(bool open) {
    inspectOpen_ = open;
    if (_raycaster) _raycaster->blocksRaycasts = !open;
}

void WeaponCustomizationSystem::Close() {
    if (SoundContoller::instance) SoundContoller::instance->Click();
    // Without a hub to close the overlay, the screen just hides itself.
    if (Navigation* hub = Navigation::Current())
        hub->CloseCustomWeapon();
    else
        gameObject()->SetActive(false);
}

} // namespace WeaponCustomization
