#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/data/ItemType.h"
#include "game/data/Rarity.h"
#include "game/data/Weapon.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine
class InventoryHandler;
namespace Inventory {
class UIPositionAdjuster;
}
struct StorageItem;
struct CustomData;
struct WeaponDatabase;

// One tile of the inventory grid: an owned weapon, sticker, charm, case, box, gift or a stack of fragments,
// with a context menu of every action on it.
//
// The tile template holds only what every tile shows; the StatTrak badge, the fragment counter, the sticker
// and charm slots and the menu are parts made from their own templates when a tile first needs them, so a
// grid of ten thousand tiles stays cheap to build. The menu's captions and actions are decided at Init and
// applied when the menu is made.
class Item : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    // Raised with a tile's storage id when any tile is tapped; every enabled tile listens.
    static inline engine::Event<int> onClick;
    // Raised when this tile is tapped; the inventory screen opens or closes menus.
    engine::Event<Item*> OnItemSelected;

    engine::Sprite _giftSprite;
    engine::Ref<engine::Image> _spriteImage;
    engine::Ref<engine::Image> _gradImage;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Image> _fragmentImage; // made with the fragment part
    engine::Ref<engine::Image> _statTrack;     // made when the badge is shown
    engine::Ref<engine::Text> _countText;      // made with the fragment part
    engine::Sprite _oneItem;
    engine::Ref<engine::GameObject> _newItem;
    std::vector<engine::Ref<engine::Image>> stickers; // made with the customisation part
    std::vector<engine::Ref<engine::Image>> charms;
    engine::Ref<Inventory::UIPositionAdjuster> _menuPanel; // made with the menu part
    engine::Ref<engine::Button> _createWeaponButton;
    engine::Ref<engine::Button> _upperRarityButton;
    engine::Ref<engine::Button> _inspectOpenButton;
    engine::Ref<engine::Button> _removeCustom;
    engine::Ref<engine::Text> _removeCustomText;
    engine::Ref<engine::Text> _inspectOpenText;
    engine::Ref<engine::Button> _sellButton; // cleared for unsellable weapons
    engine::Ref<engine::Text> _sellText;
    engine::Ref<engine::Button> _findInTheMarket; // cleared for unsellable weapons
    engine::Ref<engine::Button> _craftingButton;  // cleared for unsellable weapons, stickers and charms
    engine::Ref<engine::Button> _useButton;
    engine::Ref<engine::Button> _lockButton;
    engine::Ref<engine::Text> _lockText;
    engine::Ref<engine::GameObject> _lockBadge; // shown while the player keeps the skin locked
    engine::Ref<engine::Text> _priceText;       // a sellable skin's sale price, "G 9.61"
    std::vector<int> _storageIds;
    InventoryHandler* _inventoryHandler = nullptr;
    int _storageId = -1;
    ItemType _itemType = ItemType::Weapon;
    const Weapon* currentWeapon = nullptr; // the catalogue's record, which stays put for the whole run
    std::string itemID;
    const Rarity* _rarity = nullptr;

    // Templates of the parts made on demand.
    engine::Prefab _statTrackTemplate;
    engine::Prefab _fragmentTemplate;
    engine::Prefab _customTemplate;
    engine::Prefab _menuTemplate;

    int StorageId() const { return _storageId; }
    engine::GameObject* NewItem() const;
    // The rarity gradient the tile shows; empty when its weapon has no tier.
    const engine::Sprite& Gradient() const;

    void Init(const StorageItem& item, InventoryHandler* inventoryHandler);
    void AddFragment(int storageId);
    void OpenMenu();
    void CloseMenu();
    // Makes the menu part if it is not made yet; false when the tile has no menu template.
    bool EnsureMenu();

    // A tap: a press released on the tile without becoming a drag, so a drag that starts here scrolls.
    void OnPointerClick(const engine::PointerEventData& data) override;

    // The new-item marker's preference key: "{storage id}/{item id}".
    static std::string NewItemKey(int storageId, const std::string& itemId);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void InitAsWeapon(const std::string& id);
    void InitAsCase(const std::string& id);
    void InitAsBox(const std::string& id);
    void InitAsGift();
    void InitAsFragment(const std::string& id);
    void ApplyRecord(const Weapon& weapon);
    void ResolveRarity(const Weapon& weapon);
    void ShowCustomThumbnails();
    void SetOpenText();
    void SetInspectText();
    void SetSellText(float price);
    void SetCustomText();
    float GetPriceForCustom(const ::WeaponDatabase& weaponDatabase) const;
    static std::optional<int> ParseId(const std::string& id);
    void Click(int id);

    void Inspect();
    void OpenContainer(int simulatorType, const std::string& id);
    void Sell();
    void Market();
    void Crafting();
    void RemoveCustom();
    void Use();
    void CreateFromFragments();
    void ExchangeFragments();
    void ToggleLock();
    bool Locked() const;

    // Builds a part into the tile at a sibling index (below the menu when -1).
    engine::GameObject* MakePart(const engine::Prefab& part, int index = -1);
    void ApplyMenuPlan();

    // What the menu will show, decided at Init.
    // Captions are texts of the code, kept as pointers; the sell caption is written when the menu is made.
    std::string _inspectOpenCaption;
    std::string _sellFormat;
    float _sellPrice = 0;
    std::string _removeCustomCaption;
    std::function<void()> _inspectOpenAction;
    bool _inspectOneItem = false;
    bool _sellAction = false, _marketAction = false, _craftingAction = false, _removeCustomAction = false;
    bool _sellCleared = false, _marketCleared = false, _craftingCleared = false;
};
