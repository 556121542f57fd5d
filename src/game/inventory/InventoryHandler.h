#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/storage/StorageItem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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
class InventoryGrid;
class Item;
struct CustomData;
struct Weapon;

// The inventory screen: a grid of one tile per inventory entry (fragments gathered into one tile per kind),
// its count, three orderings and the sell confirmation. It fills itself each time the panel is enabled and
// destroys its tiles each time it is disabled, so every return shows the grid of the storage as it is then.
// A return patches the cells of the last fill rather than making them all again: entries added since get
// cells, entries gone lose theirs.
//
// The grid is a list of cells, one per tile to show, kept apart from the tiles: only the cells in view (and
// the grid's overscan) have a tile, made as they scroll in and destroyed as they leave, so a save of a
// hundred thousand entries is filled, sorted and rebuilt at the cost of a screenful of tiles.
class InventoryHandler : public engine::Behaviour {
  public:
    static constexpr const char* kItemTemplate = "GameItems/inventoryItem";
    static constexpr int kFirstFragmentId = 798; // the fragment kinds are the catalogue ids 798 to 803
    static constexpr int kFragmentKinds = 6;

    engine::Ref<engine::RectTransform> _content; // parent of the tiles
    engine::Ref<engine::ScrollRect> scrollRect;  // scrolls whether a menu is open or not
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
    engine::Ref<engine::GameObject> _empty; // what to do when the grid holds nothing
    bool _isRarityUp = false;
    bool _isPriceUp = false;
    std::vector<engine::Ref<Item>> _items; // the tiles made, in creation order
    // The tile, while it is made, of each fragment kind (uncommon, rare, epic, legendary, arcane, nameless)
    // and how many fragments of it the current fill has seen.
    std::array<engine::Ref<Item>, kFragmentKinds> _fragments;
    std::array<int, kFragmentKinds> _fragmentCounts{};
    engine::Ref<Item> _selectedItem;

    // Removes a sold tile and its inventory entry, counts the sale and re-opens the inventory.
    void RemoveItem(Item* item);
    // Opens the sell confirmation for a weapon tile; gradSprite may be empty.
    void SellItem(const Weapon& weapon, Item* item, const engine::Sprite& gradSprite, float customPrices);
    // The same confirmation for an entry given by its storage id (a drop on a result screen), with the same
    // payment, counters and history.
    void SellEntry(const Weapon& weapon, int storageId, const engine::Sprite& gradSprite, float customPrices);
    void SortByRarity();
    void SortByPrice();
    void SortByKeyPresence();

    // While the grid is being filled: the customisation record of an entry, found without a search.
    bool IsFilling() const { return filling_; }
    const CustomData* CustomOf(int storageId) const;
    // The number of tiles the grid holds, in view or not.
    int CellCount() const { return static_cast<int>(order_.size()); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SelectedItem(Item* item);
    void OfferSale(const Weapon& weapon, int storageId, Item* item, const engine::Sprite& gradSprite,
                   float customPrices);
    // Closes the open menu, if any; true when one was open.
    bool CloseMenu();
    void ScrollToTop();
    void GenerateObjects();
    void DestoyObjects();
    void UpdateText();
    // One tile's worth of the grid: an entry, or the newest entry of a fragment kind with every fragment of
    // that kind.
    struct Cell {
        StorageItem entry;
        const Weapon* weapon = nullptr; // the catalogue record the tile shows
        bool isNew = false;             // its marker shows
        int fragmentKind = -1;
        std::vector<int> fragments;
        bool gone = false; // sold while the grid is shown
    };
    // Puts the cells, given by their index in creation order, first one by one, as a run of moves to the
    // first place would: the last one listed comes first, and cells never listed keep their order behind.
    void SetSiblindIndex(const std::vector<int>& cells);
    // Makes the cells of the entries anew.
    void FillCells(const std::vector<StorageItem>& entries);
    // Brings the cells of the last fill up to the entries; false when only a new fill can (a fragment left,
    // much changed, another catalogue), and nothing was changed then.
    bool PatchCells(const std::vector<StorageItem>& entries);
    Cell MakeCell(const StorageItem& entry, int fragmentKind, std::size_t entries);
    // What the last fill saw of one entry, in storage order.
    struct Seen {
        int storageId = 0;
        int cell = -1; // the entry's own cell; -1 for a fragment
        int kind = -1; // -1 for an entry with a cell of its own, else the fragment kind, or kLeftOut
    };
    static constexpr int kLeftOut = -2; // a fragment of no known kind: no tile shows it
    // Whether the entry is the item the last look saw under its id.
    bool SameItem(const Seen& seen, const StorageItem& entry) const;
    // Takes a cell out of the creation order.
    void DropFromCreation(int cell);
    // Forgets the marks whose keys the store deleted since the last look, listing their slots; false when
    // the store cannot tell which went and every mark was forgotten.
    bool ForgetRemovedMarks(std::vector<std::size_t>* reset);
    // Looks the marks of the entries in those slots up again.
    void LookAgain(const std::vector<std::size_t>& reset, std::size_t entries);
    Item* CreateTile(const StorageItem& entry);
    Item* CreateTile(int cell);
    InventoryGrid* Grid() const;
    // Gives the cells [first, last) of the grid their tiles, keeping those already made.
    void ShowCells(int first, int last);
    void RefreshCells();
    // Marks the entry as seen in the preference store; true when it had not been seen before.
    bool MarkSeen(const StorageItem& entry, std::size_t entries);

    bool filling_ = false;
    std::unordered_map<int, const CustomData*> customs_;
    // In storage order, the oldest entry first, so the grid's creation order (newest first) runs from the
    // last cell back; a cell whose entry went stays, marked gone, until the next fill.
    std::vector<Cell> cells_;
    std::vector<Seen> seen_; // every entry of the last fill or patch, in storage order
    std::vector<int> fresh_; // the cells whose marker shows
    std::array<int, kFragmentKinds> fragmentCell_{};
    int gone_ = 0;
    bool filled_ = false;
    unsigned catalogue_ = 0;      // the catalogue the cells' records point into
    std::uint64_t revision_ = 0;  // the save's revision the cells were last brought up to
    std::uint64_t loads_ = 0;     // the save's loads when the cells were filled
    std::vector<int> creation_;   // the live cells, newest first: in falling cell order
    std::vector<int> order_;      // the grid's order, as indices into cells_
    std::vector<int> shownCells_; // the cell index of each tile made, beside shownTiles_
    std::vector<engine::Ref<Item>> shownTiles_;
    int shownFirst_ = 0, shownLast_ = 0;
    // The entries found marked in the store, by storage id with the item id of their key, while the store has
    // lost no key since: a return to the screen then looks up only what is new.
    std::vector<std::optional<std::string>> marks_;
    std::uint64_t marksRemovals_ = ~std::uint64_t{0};
};
