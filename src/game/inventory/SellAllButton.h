#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <cstdint>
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
    // Shows the total, worked out again only when the save or the catalogue changed since (or when asked).
    void ShowTotal(bool again);

    float _total = 0;
    std::uint64_t _totalRevision = 0;
    unsigned _totalCatalogue = 0;
    bool _totalKnown = false;
};

} // namespace SellAll
