#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/data/Weapon.h"
#include "game/storage/StorageItem.h"

#include <vector>

class InventoryGrid;
namespace engine {
class CanvasGroup;
class Image;
class Text;
class Transform;
} // namespace engine

namespace WeaponCustomization {

class CustomItem;
class InspectWeapon;

// The customisation overlay: every owned weapon that can still take the sticker or charm being applied,
// one tile each; a tap opens the inspect screen in placement mode on that weapon.
class WeaponCustomizationSystem : public engine::Behaviour {
  public:
    static constexpr const char* kItemTemplate = "GameItems/customItem";

    // Scene references, in declaration order.
    engine::Transform* _content = nullptr;
    WeaponCustomization::InspectWeapon* InspectWeapon = nullptr;
    // Lets taps reach this screen's list; off while the inspect screen is open over it.
    engine::CanvasGroup* _raycaster = nullptr;
    std::vector<engine::Ref<CustomItem>> _customItem;
    int _customItemStorageId = -1;
    Weapon _customWeapon;
    // The header: the picture and name of the sticker or charm being applied.
    engine::Image* _customWeaponImage = nullptr;
    engine::Text* _customWeaponName = nullptr;
    // The grid of _content: when set, only the tiles of the cells in view exist, so a long list opens at
    // once; without it every offered weapon gets its tile.
    InventoryGrid* _grid = nullptr;

    void Init(int storageId, const Weapon& weapon);
    void GenerateWeapon();
    void OpenCustomMenu(const StorageItem& storageItem);
    void PanelOpen(bool open);
    // The back button and Escape: leaves the screen with nothing applied.
    void Close();

    bool inspectOpen() const { return inspectOpen_; }
    // Every weapon the list offers, in display order, shown or not.
    const std::vector<StorageItem>& offered() const { return offered_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Makes the tiles of the cells [first, last) the children of _content, keeping those already made.
    void ShowCells(int first, int last);
    CustomItem* MakeTile(const StorageItem& entry);
    void DestroyTiles();

    bool inspectOpen_ = false;
    std::vector<StorageItem> offered_;
    std::vector<int> shownCells_; // the cell of each tile of _customItem
    int shownFirst_ = 0, shownLast_ = 0;
};

} // namespace WeaponCustomization
