#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace SellAll {

// The confirmation of selling all: the total value and the 80 % actually paid. Confirming sells every
// weapon the total counted, pays, and rebuilds the inventory.
class SellAllItemPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> close;
    engine::Ref<engine::Button> sell;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Text> realPrice;
    float _real = 0;

    float GetPriceForCustom(int id) const;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void Sell();
    void Close();
};

} // namespace SellAll
