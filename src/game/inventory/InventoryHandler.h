#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine
class Item;
struct CustomData;
struct Weapon;

// The inventory screen: a grid of one tile per inventory entry (fragments gathered into one tile per kind),
// its count, three orderings and the sell confirmation. It fills itself each time the panel is enabled and
// destroys its tiles each time it is disabled, so every return rebuilds the grid from the storage.
class InventoryHandler : public engine::Behaviour {
  public:
    static constexpr const char* kItemTemplate = "GameItems/inventoryItem";
    static constexpr int kFirstFragmentId = 798; // the fragment kinds are the catalogue ids 798 to 803
    static constexpr int kFragmentKinds = 6;

    engine::Ref<engine::RectTransform> _content; // parent of the tiles
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Image> _weaponSprite;
    engine::Ref<engine::Image> _gradSprite;
    engine::Ref<engine::Text> _weaponName;
    engine::Ref<engine::Text> _priceNoCommission;
    engine::Ref<engine::Text> _priceWithCommission;
    engine::Ref<engine::GameObject> _sellPanel;
    engine::Ref<engine::Button> _sellButton;
    engine::Ref<engine::Text> _rarityText;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::GameObject> _rarityArrow;
    engine::Ref<engine::GameObject> _priceArrow;
    engine::Ref<engine::Text> _countOfItems;
    bool _isRarityUp = false;
    bool _isPriceUp = false;
    std::vector<engine::Ref<Item>> _items; // in creation order
    // The one tile of each fragment kind (uncommon, rare, epic, legendary, arcane, nameless) and how many
    // fragments of it the current fill has seen.
    std::array<engine::Ref<Item>, kFragmentKinds> _fragments;
    std::array<int, kFragmentKinds> _fragmentCounts{};
    engine::Ref<Item> _selectedItem;

    // Removes a sold tile and its inventory entry, counts the sale and re-opens the inventory.
    void RemoveItem(Item* item);
    // Opens the sell confirmation for a weapon tile; gradSprite may be empty.
    void SellItem(const Weapon& weapon, Item* item, const engine::Sprite& gradSprite, float customPrices);
    void SortByRarity();
    void SortByPrice();
    void SortByKeyPresence();

    // While the grid is being filled: the customisation record of an entry, found without a search.
    bool IsFilling() const { return filling_; }
    const CustomData* CustomOf(int storageId) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SelectedItem(Item* item);
    void GenerateObjects();
    void DestoyObjects();
    void UpdateText();
    void SetSiblindIndex(const std::vector<Item*>& items);
    Item* CreateTile(const struct StorageItem& entry);
    std::vector<Item*> LiveItems() const;

    bool filling_ = false;
    std::unordered_map<int, const CustomData*> customs_;
};
