#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/data/Box.h"
#include "game/data/Case.h"
#include "game/data/ItemType.h"
#include "game/data/SimulatorType.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
} // namespace engine

// The buy panel over the shop: a slider picks how many of a case or box to buy, the total is charged at
// once and the bought containers go to the inventory.
class ShopController : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _amountCount;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Image> _caseLogo;
    engine::Ref<engine::Text> _caseName;
    engine::Ref<engine::GameObject> _notEnoughMoney;
    engine::Ref<engine::GameObject> _addMoneyPanel;
    // Each keeps its last value until Init replaces the one of the requested type.
    std::optional<Case> currentCase;
    std::optional<Box> currentBox;
    ItemType _itemType = ItemType::Case;
    float _currentPrice = 0;

    // Called by the hub after it has shown the panel.
    void Init(const std::string& id, ItemType itemType);
    // Bound to every change of the slider.
    void UpdateSlider();
    // Bound to the buy button.
    void Buy();
    // Bound to the buy-and-open button: the purchase, then the opening screen for the first container bought.
    void BuyAndOpen();
    // The container on sale, for its odds.
    std::pair<SimulatorType, std::string> Container() const;

  private:
    // Charges and adds the containers in one save; their storage ids, or none (with the add-money panel
    // shown when the coins are short).
    std::vector<int> Purchase();
    float UnitPrice() const;
};
