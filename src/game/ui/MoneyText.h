#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

// The coin balance wherever it is placed; it reads the balance each time it is enabled. Screens that change
// the balance re-open their panel through the hub, which re-enables it.
class MoneyText : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _moneyText;

  protected:
    void OnEnable() override;

  private:
    void UpdateText();
};
