#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/inventory/SellAllSale.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace SellAll {

// The inventory's "sell all" button: its caption shows the value of every weapon in the inventory, and a tap
// opens the confirmation panel.
class SellAllButton : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> sellAllItemPanel;

    float GetPriceForCustom(int id) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Click();
    void SetInspectText(const std::string& format, float cost);
    void ShowTotal();

    SaleTotal _total;
};

} // namespace SellAll
