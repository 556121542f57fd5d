#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/common/GridTiles.h"
#include "game/inventory/CraftingRules.h"
#include "game/storage/StorageItem.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine
class CraftingItem;
class DropResult;

// The crafting screen: the chosen entry, already checked, and every partner of the same tier and StatTrak
// flag; ten checked entries can be crafted into one skin of the next tier. Under the Craft button it shows
// what the ten can become, each with its chance, and the expected value against the value of the ten.
// The list is kept as entries; only the tiles in view (and a row either side) exist, made as they scroll in.
class CraftingSystem : public engine::Behaviour {
  public:
    static constexpr const char* kItemTemplate = "GameItems/craftingItem";
    static constexpr const char* kOutcomeTemplate = "GameItems/craftingOutcome";

    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::Text> _countOfSelectedItems;
    engine::Ref<engine::Button> _selectButton;
    // The outcome: its rows' parent, the expected value line, and the note when nothing can come out.
    engine::Ref<engine::GameObject> _outcomeContent;
    engine::Ref<engine::Text> _valueText;
    engine::Ref<engine::Text> _noteText;
    // Asks before a craft takes skins that carry stickers or a charm, which are lost with them.
    engine::Ref<engine::GameObject> _decoratedWarning;
    engine::Ref<engine::Text> _decoratedWarningText;
    engine::Ref<DropResult> _result; // the craft's value and ways on, on the inspect screen

    // Called by the hub before the screen is shown.
    void GenerateObjectsForCrafting(int storageId);
    void Click(int storageId, CraftingItem* item);
    void Craft();
    // The craft itself, once the player has agreed to lose what the chosen skins carry.
    void CraftAnyway();
    // Chooses the ten cheapest of the listed skins (by what each would sell for), in place of the choice.
    void FillTen();

    // The listed entries, the chosen one first, in view or not.
    const std::vector<StorageItem>& listed() const { return _listed; }
    // The tile of a listed entry while it is in view, or null.
    CraftingItem* TileOf(int index) const;
    const Crafting::Selection& selection() const { return _selection; }
    const std::vector<int>& storageIds() const { return _selection.StorageIds(); }

  protected:
    void OnDisable() override;

  private:
    void Refresh();
    void ShowOutcome(const Crafting::Plan& plan);
    engine::GameObject* MakeTile(int index);
    void DestroyTiles();

    std::vector<StorageItem> _listed;
    GridTiles _tiles;
    std::vector<engine::Ref<engine::GameObject>> _outcomeRows;
    Crafting::Selection _selection;
};
